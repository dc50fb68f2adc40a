// The skin, effect, background and block controllers, and the battle's world effects.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/cannons/SkinCtrl.h"
#include "battle/fx/BoomFxModel.h"
#include "battle/fx/FxCtrl.h"
#include "battle/fx/FxStartBoomModel.h"
#include "battle/map/BlockCtrl.h"
#include "battle/map/GameBgCtrl.h"
#include "data/tables/FxPrefabPath.h"
#include "engine/asset/Assets.h"
#include "engine/asset/Sprite.h"
#include "engine/template/TemplatePool.h"

namespace battletest {
namespace {

// Adds image files to the battle fixture. The laser kind gets a deck picture only, while the
// general kind also gets a ball and an energy picture for skin 1. That difference is what the icon
// tests rely on: a laser skin has no picture of its own to find.
class SmallControllersTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    auto icon = Image(2, 2, [](int, int) { return engine::Color32(1, 2, 3, 255); });
    for (const char* path :
         {"Textures/Decks/deck_laser", "Textures/Decks/deck_general",
          "Textures/SkinWindow/ballskin_general_1", "Textures/SkinWindow/energy_general_1"})
      WritePng(path, icon);
  }
  SkinCtrl& Skins() { return *SkinCtrl::Instance(); }
  // A null sprite reads as "none", so a failed lookup shows up as a readable mismatch instead of a
  // null dereference.
  static const std::string& PathOf(const std::shared_ptr<engine::Sprite>& s) {
    static const std::string none = "none";
    return s ? s->texture()->assetPath() : none;
  }
};

TEST_F(SmallControllersTest, AnUnusualSkinKeepsTheDefaultIconButNamesItsShotsAndHits) {
  Boot();
  // No picture exists for laser skin 3, so the ball icon falls back to the deck picture and the
  // energy icon is null. The names are still built from the skin number: "laser" becomes "laser_3"
  // whether or not such a prefab exists.
  Players().CurBallSkinId().set(BallType::laser, 3);
  // Starts as the opposite of the expected result, which shows that the call really writes its
  // output argument.
  bool isDefault = true;
  EXPECT_EQ(PathOf(Skins().GetBallIconByType(BallType::laser, true)), "Textures/Decks/deck_laser");
  EXPECT_EQ(Skins().GetBallEnergyIconByType(BallType::laser, true), nullptr);
  EXPECT_EQ(Skins().GetBallBulletPrefabName(BallType::laser, isDefault), "Prefabs/Basics/laser_3");
  EXPECT_FALSE(isDefault);
  EXPECT_EQ(Skins().GetBallBulletBoomEffectName(BallType::laser, "Prefabs/Effect/fx_boom"),
            "Prefabs/Effect/fx_boom_3");
  // The suffix is added without looking at the base name, so an empty name comes back as "_3" and
  // not as empty.
  EXPECT_EQ(Skins().GetBallBulletBoomEffectName(BallType::laser, ""), "_3");

  Players().CurBallSkinId().set(BallType::general, 1);
  EXPECT_EQ(PathOf(Skins().GetBallIconByType(BallType::general, true)),
            "Textures/SkinWindow/ballskin_general_1");
  EXPECT_EQ(PathOf(Skins().GetBallEnergyIconByType(BallType::general, true)),
            "Textures/SkinWindow/energy_general_1");
  // The flag is still false from the laser call above, so reading true here proves that this call
  // sets it too.
  EXPECT_EQ(Skins().GetAutoBallPrefabName(isDefault), "Prefabs/Basics/auto");
  EXPECT_TRUE(isDefault);
}

TEST_F(SmallControllersTest, TheRivalModeUsesEachKindsLastConfiguredSkin) {
  Boot();
  Players().CurBallSkinId().set(BallType::laser, 3);
  // In this mode the player's own choice of laser skin 3 is ignored. Laser resolves to skin 0,
  // which adds no suffix and counts as the default, and general resolves to skin 1, which gives
  // "general_1" and "fx_1".
  Game().m_gameModel = GameModel::rank;
  bool isDefault = false;
  EXPECT_EQ(Skins().GetBallBulletPrefabName(BallType::laser, isDefault), "Prefabs/Basics/laser")
      << "laser has skin 0 only";
  EXPECT_TRUE(isDefault);
  EXPECT_EQ(Skins().GetBallBulletPrefabName(BallType::general, isDefault), "Prefabs/Basics/general_1");
  EXPECT_EQ(Skins().GetBallBulletBoomEffectName(BallType::general, "fx"), "fx_1");
  EXPECT_EQ(PathOf(Skins().GetBallIconByType(BallType::general, false)),
            "Textures/SkinWindow/ballskin_general_1");
}

TEST_F(SmallControllersTest, TheSecondStarBurstNeedsTheInterfaceSkinAndTheFinishedGuide) {
  Boot();
  bool guideDone = false;
  // The flag is captured by reference, so changing it later changes the answer without installing
  // the hook again. Any step other than the expected one reports false, which would expose a query
  // for the wrong step.
  BattleServices::Instance()->isGuideComplete = [&guideDone](GuideType step) {
    return step == GuideType::UnlockBattery_103 && guideDone;
  };
  const std::string first(FxPrefabPath::fx_starBoom_spine_1);
  const std::string second(FxPrefabPath::fx_starBoom_spine_2);
  // Three combinations are tried: skin 1 with the guide unfinished, skin 1 with it finished, and
  // skin 0 with it finished. Only the middle one gives the second burst.
  Players().player().curUISkinId = 1;
  EXPECT_EQ(Skins().GetStarBoomExName(), first) << "during the guide";
  guideDone = true;
  EXPECT_EQ(Skins().GetStarBoomExName(), second);
  Players().player().curUISkinId = 0;
  EXPECT_EQ(Skins().GetStarBoomExName(), first);
}

TEST_F(SmallControllersTest, APooledEffectIsLookedUpOncePerObject) {
  StartLevel();
  FxCtrl& fx = *FxCtrl::Instance();
  FxModel* first = fx.PlayFx(FxPrefabPath::fx_generalboom, engine::Vector3(), 1.f, false);
  ASSERT_NE(first, nullptr);
  harness->runFor(0.6f);  // "hit" plays out and the effect goes back to the pool
  EXPECT_TRUE(engine::TemplatePool::shared().isFree(&first->sceneObject()));
  // The pool hands out the same scene object again, so the model found on the first play is reused
  // and the lookup count stays at 1.
  FxModel* again = fx.PlayFx(FxPrefabPath::fx_generalboom, engine::Vector3(), 1.f, false);
  EXPECT_EQ(again, first);
  EXPECT_EQ(fx.LookupCount(), 1);
  // A path without a prefab gives null, so callers have to check the result before using it.
  EXPECT_EQ(fx.PlayFx("Prefabs/Effect/none", engine::Vector3()), nullptr);
}

TEST_F(SmallControllersTest, ExplosionsShowOnlyDuringTheFightAndLeaveWithTheMap) {
  StartLevel();
  FxCtrl& fx = *FxCtrl::Instance();
  auto* boom = dynamic_cast<BoomFxModel*>(
      fx.PlayFx(FxPrefabPath::fx_generalboom, engine::Vector3(1.f, 2.f, 0.f), 2.f, true));
  ASSERT_NE(boom, nullptr);
  EXPECT_FALSE(engine::TemplatePool::shared().isFree(&boom->sceneObject()));
  EXPECT_FLOAT_EQ(boom->transform().localScale().x, 2.f);
  BaseEventArgs next(EnumEventType::Event_Game_Next);
  EventDispatcher::Instance()->TriggerEvent(next);
  EXPECT_TRUE(engine::TemplatePool::shared().isFree(&boom->sceneObject())) << "the level's end returns it";

  // A play after the fight still returns a model, but its object is already back in the pool. A
  // non-null result therefore doesn't mean that the effect is visible.
  FxModel* late = fx.PlayFx(FxPrefabPath::fx_generalboom, engine::Vector3(), 1.f, false);
  EXPECT_TRUE(engine::TemplatePool::shared().isFree(&late->sceneObject())) << "after the fight: not shown";
}

TEST_F(SmallControllersTest, TheHealFlashIsScaledToItsRadius) {
  StartLevel();
  // The arguments are the position and then the radius. A radius of 80 comes out as a scale of 2.
  FxModel* flash =
      FxCtrl::Instance()->PlayFx(FxPrefabPath::fx_Boss_Recover, {engine::Vector3(1.f, 1.f, 0.f), 80});
  ASSERT_NE(flash, nullptr);
  EXPECT_FLOAT_EQ(flash->transform().localScale().x, 2.f);
  EXPECT_TRUE(flash->transform().position() == engine::Vector3(1.f, 1.f, 0.f));
}

TEST_F(SmallControllersTest, TheStarBlastCallsBackBeforeItLeaves) {
  Boot();
  bool stillOut = false;
  int calledBack = 0;
  FxModel* model = nullptr;
  // The model is captured by reference because it is only assigned by the play call below. The
  // callback must therefore not run before that call has returned. It samples the pool state at
  // the moment it is called, which is how the order of callback and return is proved.
  std::function<void()> callback = [&] {
    ++calledBack;
    stillOut = !engine::TemplatePool::shared().isFree(&model->sceneObject());
  };
  model = FxCtrl::Instance()->PlayFx(FxPrefabPath::fx_starBoom_spine_1, {engine::Vector3(), callback});
  auto* blast = dynamic_cast<FxStartBoomModel*>(model);
  ASSERT_NE(blast, nullptr);
  blast->Show();
  BaseEventArgs next(EnumEventType::Event_Game_Next);
  EventDispatcher::Instance()->TriggerEvent(next);  // the blast does not leave with the map
  harness->runFor(1.2f);
  EXPECT_EQ(calledBack, 1);
  EXPECT_TRUE(stillOut);
  EXPECT_TRUE(engine::TemplatePool::shared().isFree(&model->sceneObject()));
}

TEST_F(SmallControllersTest, TheBackgroundFollowsTheLevel) {
  Boot();
  engine::SceneObject* bg = engine::SceneObject::create("GameBg");
  auto* sprite = bg->addComponent<engine::SpriteRenderer>();
  // The renderer is wired by hand before the level is initialised, so that the controller has a
  // target when the level picks its background.
  bg->addComponent<GameBgCtrl>()->_bg = engine::Handle<engine::SpriteRenderer>(sprite);
  Game().Init(1);
  ASSERT_NE(sprite->sprite, nullptr);
  EXPECT_EQ(sprite->sprite->texture()->assetPath(), "Textures/Skin_Bg/bg_test");
  EventArgsOne<int> other(EnumEventType::Event_Game_MapChange, 3);
  EventDispatcher::Instance()->TriggerEvent(other);  // another payload is ignored
  EXPECT_NE(sprite->sprite, nullptr);
}

// Writes its name to a shared log each time it is notified. The log pointer is used without a
// check, so it must be set before the first frame in which the block is registered.
class CountingBlock : public BlockModel {
 public:
  void CheckAILogic() override { log->push_back(name); }
  std::vector<std::string>* log = nullptr;
  std::string name;
};

TEST_F(SmallControllersTest, BlocksAreNotifiedInOrderEveryFrameOfTheFight) {
  StartLevel();
  std::vector<std::string> log;
  BlockCtrl& blocks = *BlockCtrl::Instance();
  std::vector<CountingBlock*> made;
  for (const char* name : {"a", "b", "c"}) {
    auto* block = engine::SceneObject::create(name)->addComponent<CountingBlock>();
    block->log = &log;
    block->name = name;
    blocks.RegisterBlockModel(block);
    made.push_back(block);
  }
  // Each block takes a different path: a stays, b is destroyed without being unregistered, and c
  // is unregistered but stays alive.
  engine::Object::destroy(&made[1]->sceneObject());
  blocks.UnRegisterBlockModel(made[2]);
  harness->step();  // b goes at the end of this frame
  // Drops whatever the frame above recorded, since b still existed during it. The next frame must
  // then name a alone.
  log.clear();
  harness->step();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  BaseEventArgs next(EnumEventType::Event_Game_Next);
  EventDispatcher::Instance()->TriggerEvent(next);
  log.clear();
  harness->step();
  EXPECT_TRUE(log.empty()) << "only during the fight";
}

}  // namespace
}  // namespace battletest
