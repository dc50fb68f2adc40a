// The effect facade in the started game: coin fly-ins and their callbacks (the grants), the cannon-unlock
// queue, the reward icon's tween cut short by a newer one, and the skeletal bursts' event.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "data/tables/FxPrefabPath.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "mainpage/shared/UIFxCtrl.h"
#include "mainpage/shared/fx/UIFxSpineModel.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"

namespace {

using engine::Vector3;

// Starts effects through the facade, moves time on with the harness and checks when the caller's
// callback runs and when the effect is back in the template pool. The callback stands for the
// grant, so a request must call back once whether the effect plays out, is cut short or cannot
// start. SetUp places a plain object in the UI as a landing spot for the coins. The pool is
// shared, so the coin tests compare its free count before and after a run.
class UIFxCtrlTest : public ::testing::Test {
 protected:
  // The game comes first, because the counter is placed under the UI content that the started game
  // provides.
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    game = std::make_unique<testsupport::GameHarness>();
    counter = engine::SceneObject::create("Counter", UIController::Instance()->UIContent(), true);
    counter->rectTransform()->setAnchoredPosition({300.f, 800.f});
  }
  void TearDown() override {
    game.reset();
    engine::Log::resetForTests();
  }

  engine::testing::EngineHarness& h() { return game->harness(); }
  static UIFxCtrl& fx() { return *UIFxCtrl::Instance(); }
  static int FreeCoins() { return engine::TemplatePool::shared().freeCount(FxPrefabPath::fx_Coins); }
  static bool BlockerShown() { return UIController::Instance()->IsBlockerShown(); }

  std::unique_ptr<testsupport::GameHarness> game;
  // A plain pointer to an object in the scene, which the fixture does not delete. One test
  // destroys the object during a flight and does not touch the pointer afterwards.
  engine::SceneObject* counter = nullptr;
};

TEST_F(UIFxCtrlTest, ACoinFlyInCallsBackOnceWhenTheFirstCoinHasLanded) {
  const int freeBefore = FreeCoins();
  int calls = 0;
  fx().PlayAddCoinEffect(
      FxPrefabPath::fx_Coins, Vector3::zero(), EnumCoinType::Coin, [&] { ++calls; },
      counter->rectTransform());
  EXPECT_EQ(calls, 0) << "the grant waits for the landing";
  h().runFor(3.f);
  EXPECT_EQ(calls, 1);
  // One more than before, because the burst was newly made. An instance taken from the pool would
  // only bring the count back to where it was.
  EXPECT_EQ(FreeCoins(), freeBefore + 1) << "the burst is back in the pool, ready for the next one";
}

TEST_F(UIFxCtrlTest, AFlyInThatCannotPlayStillCallsBackAtOnce) {
  struct Case {
    const char* what;
    std::string_view key;
    EnumCoinType type;
    bool destination;
  };
  // The last two cases do pass a destination, so the template alone is what keeps them from
  // playing.
  const Case cases[] = {
      {"a box off the main page with no destination", FxPrefabPath::fx_Coins, EnumCoinType::Box, false},
      {"a template without a coin burst", FxPrefabPath::fx_feiTitleUnlockPrize, EnumCoinType::Coin, true},
      {"a missing template", "Prefabs/Effect/NoSuchEffect", EnumCoinType::Coin, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    fx().PlayAddCoinEffect(
        c.key, Vector3::zero(), c.type, [&] { ++calls; }, c.destination ? counter->rectTransform() : nullptr);
    EXPECT_EQ(calls, 1);
    // Further frames must not bring a second, late callback.
    h().runFor(2.f);
    EXPECT_EQ(calls, 1);
  }
}

// A new player's first page, the guide page, shows the money and diamond counters: a fly-in given no
// destination lands there and calls back once, at the landing.
TEST_F(UIFxCtrlTest, AFlyInWithoutADestinationLandsOnTheGuidePagesCounter) {
  for (EnumCoinType type : {EnumCoinType::Coin, EnumCoinType::Diamond}) {
    SCOPED_TRACE(static_cast<int>(type));
    int calls = 0;
    fx().PlayAddCoinEffect(FxPrefabPath::fx_Coins, Vector3::zero(), type, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // The 3 s let the first burst finish before the next type is tried.
    h().runFor(3.f);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(UIFxCtrlTest, ADestinationKilledMidBurstGrantsOnceAndFreesTheEffect) {
  const int freeBefore = FreeCoins();
  int calls = 0;
  fx().PlayAddCoinEffect(
      FxPrefabPath::fx_Coins, Vector3::zero(), EnumCoinType::Coin, [&] { ++calls; },
      counter->rectTransform());
  // Long enough for the burst to be under way, too short for it to be over, so the destination
  // vanishes while it is still needed.
  h().runFor(0.3f);
  engine::Object::destroy(counter);
  h().runFor(3.f);
  // One call in total; whether it comes at the loss of the destination or later is left open.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FreeCoins(), freeBefore + 1);
}

TEST_F(UIFxCtrlTest, UnlockFlyInsPlayOneAfterAnotherInCallOrder) {
  std::vector<int> landed;
  // The id is captured by value, because the parameter is gone by the time the callback runs. The
  // list is captured by reference, since it outlives the flights.
  auto request = [&](int id) {
    std::function<void(Vector3)> told = [&landed, id](Vector3) { landed.push_back(id); };
    fx().PlayUnlockBallAnim(FxPrefabPath::fxUI_BallUnlock,
                            {std::shared_ptr<engine::Sprite>(), told, Vector3(1.f, 2.f, 0.f)});
  };
  for (int id : {1, 2, 3}) request(id);
  EXPECT_EQ(fx().UnlockBallAnims().size(), 3u) << "the playing one stays first until it ends";
  // Each lasts its 1 s flight and the "start" animation after it.
  h().runFor(1.2f);
  // At 1.2 s the flight is over but the callback has not run: it waits for the animation that
  // follows.
  EXPECT_TRUE(landed.empty());
  // Now 1.8 s in all, enough for the first one to end but not for the second.
  h().runFor(0.6f);
  EXPECT_EQ(landed, std::vector<int>{1});
  // The second, now playing, and the third, still waiting.
  EXPECT_EQ(fx().UnlockBallAnims().size(), 2u);
  // The two that are left need at most 1.8 s each, 3.6 s together, so 4 s see both through.
  h().runFor(4.f);
  EXPECT_EQ(landed, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(fx().UnlockBallAnims().empty());
}

TEST_F(UIFxCtrlTest, ARewardTweenCutShortByANewerOneStillGrants) {
  const auto path = FxPrefabPath::fx_feiTitleUnlockPrize;
  std::vector<int> granted;
  fx().PlayUnlockPrizeDotween(
      path, Vector3::zero(), Vector3(1.f, 1.f, 0.f), nullptr, [&] { granted.push_back(1); }, 1.5f, 1.f);
  // The first tween is still running when the second request arrives.
  h().runFor(0.1f);
  fx().PlayUnlockPrizeDotween(
      path, Vector3::zero(), Vector3(1.f, 1.f, 0.f), nullptr, [&] { granted.push_back(2); }, 1.5f, 1.f);
  // No frame has run since the second request, so the first grant was made inside that call and is
  // not lost with its tween.
  EXPECT_EQ(granted, std::vector<int>{1});
  EXPECT_TRUE(BlockerShown()) << "the newer tween holds the blocker";
  h().runFor(1.f);
  EXPECT_EQ(granted, (std::vector<int>{1, 2}));
  EXPECT_FALSE(BlockerShown());
  // Two instances would leave two free here.
  EXPECT_EQ(engine::TemplatePool::shared().freeCount(path), 1) << "one instance, taken twice";
}

TEST_F(UIFxCtrlTest, ASkeletalBurstReportsItsEventOncePerRunAndGoesBackToThePool) {
  engine::Transform* parent = UIController::Instance()->UIContent();
  // The second run starts after the first burst has gone back to the pool, so it can be given the
  // same instance.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    int events = 0;
    UIFxSpineModel* burst = fx().PlayUnlockSkillFx(parent, [&] { ++events; });
    // The burst is used below, so a missing one ends the test here.
    ASSERT_NE(burst, nullptr);
    h().runFor(1.5f);
    EXPECT_EQ(events, 1) << "a reused instance adds no second handler";
    EXPECT_TRUE(engine::TemplatePool::shared().isFree(&burst->sceneObject()));
  }
}

}  // namespace
