// The guide page and its steps as a new player meets them: the page the launcher opens, the taps on the
// target, the skill, the relaunches that resume a step, the steps that pause the game while the finger
// keeps moving, and the hand-over to the main page with the bought packs restored.
#include "GuidePageFixture.h"
#include "battle/BattleEvents.h"
#include "data/player/PlayerEvents.h"
#include "data/tables/BallMgr.h"
#include "engine/math/Vector3.h"

namespace guidetest {
namespace {

using G = GuideType;

std::vector<Record> Done(std::initializer_list<GuideType> steps) {
  std::vector<Record> out;
  for (GuideType t : steps) out.push_back({t, true});
  return out;
}

void Rich(Player& p) {
  p.money = Foundation::Long2("1000000000");
}

TEST_F(GuidePageFixture, ANewPlayerTapsTheTargetFiveTimesAndIsLedToTheSkill) {
  Start();
  ASSERT_EQ(PageName(), "UIMainPageGuide_Skin1") << "a new player starts on the guide page";
  EXPECT_FALSE(Shown("downRect/bottomArea/skillPanel")) << "the panels start hidden";
  EXPECT_FALSE(Shown("downRect/bottomArea/btnPanel"));
  PlayUntilTheMapIsDrawn();
  EXPECT_EQ(WindowName(), "UIFXClickMapModel_Bg") << "the tap hint points at the target";
  EXPECT_EQ(Guide().GetCurGuideType(), G::ClickMap_101);
  ASSERT_FALSE(player().hadGuideIds.empty());
  EXPECT_EQ(player().hadGuideIds.front()->guideType, G::ClickMap_101);
  EXPECT_FALSE(Complete(G::ClickMap_101));

  // The first tap closes the hint (it still has its background); it is back 3 s later, and from then
  // on taps no longer close it. Four taps are not enough.
  TapBackground();
  Play(0.1f);
  EXPECT_EQ(WindowName(), "<none>");
  Play(3.f);
  EXPECT_EQ(WindowName(), "UIFXClickMapModel_Bg");
  for (int tap = 2; tap <= 4; ++tap) {
    TapBackground();
    Play(0.1f);
    EXPECT_EQ(WindowName(), "UIFXClickMapModel_Bg") << "tap " << tap;
  }
  EXPECT_FALSE(Complete(G::ClickMap_101));
  EXPECT_FALSE(Shown("downRect/bottomArea/skillPanel"));

  TapBackground();
  EXPECT_TRUE(Complete(G::ClickMap_101)) << "the fifth tap finishes the step";
  EXPECT_EQ(Guide().GetCurGuideType(), G::ClickKill_102);
  EXPECT_TRUE(Shown("downRect/bottomArea/skillPanel")) << "the skill bar slides in";

  // The bar points back at its skill; the cast finishes 102, and a later cast changes nothing.
  ASSERT_TRUE(h().runUntil([this] { return FingerShown(); }, 2.f));
  EXPECT_EQ(WindowName(), "UIGuideWindow");
  const engine::Vector2 skill = h().screenPointOf(*Find("downRect/bottomArea/fingerGo"));
  h().tapAt(skill);
  Play(0.1f);
  EXPECT_TRUE(Complete(G::ClickKill_102));
  EXPECT_EQ(Guide().GetCurGuideType(), G::OpenPopup_201);
  EXPECT_FALSE(FingerShown());
  EXPECT_EQ(WindowName(), "<none>");
  const size_t records = player().hadGuideIds.size();
  Play(20.f);
  h().tapAt(skill);
  Play(0.1f);
  EXPECT_EQ(player().hadGuideIds.size(), records);
  EXPECT_EQ(Guide().GetCurGuideType(), G::OpenPopup_201);
}

// A relaunch after 102 on level 2: the page's level-2 wait finishes 201, 202 runs at once, and 203 points
// at the unfold button once the money is there.
TEST_F(GuidePageFixture, ARelaunchAfterTheSkillResumesAtTheCannonUpgrade) {
  Start(Done({G::ClickMap_101, G::ClickKill_102}), [](Player& p) {
    p.pveLv = 2;
    Rich(p);
  });
  ASSERT_EQ(PageName(), "UIMainPageGuide_Skin1");
  EXPECT_TRUE(Shown("downRect/bottomArea/skillPanel")) << "101 done: the skill bar is there";
  PlayUntilTheMapIsDrawn();
  EXPECT_TRUE(Complete(G::OpenPopup_201)) << "the level-2 wait";
  EXPECT_TRUE(Complete(G::OpenBatteryPanel_202));
  EXPECT_EQ(Guide().GetCurGuideType(), G::UpBattery_203);
  Play(0.1f);
  EXPECT_TRUE(Shown("downRect/bottomArea/unfoldBtn"));
  EXPECT_EQ(WindowName(), "UIGuideWindow");
  EXPECT_TRUE(Shown("downRect/bottomArea/fingerGo"));
  EXPECT_EQ(LiftOf("downRect/bottomArea/unfoldBtn"), UIMainPageGuide::kLiftOrder);

  Tap("downRect/bottomArea/unfoldBtn");
  EXPECT_TRUE(Shown("downRect/bottomArea/batteryUpPanel")) << "the cannon list opens";
  EXPECT_EQ(LiftOf("downRect/bottomArea/unfoldBtn"), 0) << "the lift is gone";
  EXPECT_EQ(WindowName(), "UIGuideWindow") << "the general row points back";
  EXPECT_TRUE(FingerShown());
}

// The steps that hold the game on a button: the game stands at time scale 0, the finger moves on
// unscaled time, and a tap on the button goes through.
TEST_F(GuidePageFixture, TheBombStepPausesTheGameWhileTheFingerMovesAndTheBombButtonAnswers) {
  Start(Done({G::ClickMap_101, G::ClickKill_102, G::OpenPopup_201, G::OpenBatteryPanel_202, G::UpBattery_203,
              G::PopupUnlickBattery_204, G::UpPower_205, G::OpenAllUI_301}),
        [](Player& p) { p.pveLv = 5; });
  PlayUntilTheMapIsDrawn();
  ASSERT_EQ(Guide().GetCurGuideType(), G::UseBoomProp_302);
  ASSERT_TRUE(Shown("downRect/bottomArea/boomBtn_boom"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_EQ(WindowName(), "UIGuideWindow");
  EXPECT_EQ(LiftOf("downRect/bottomArea/boomBtn_boom"), UIMainPageGuide::kLiftOrder);
  engine::SceneObject* finger = Find("downRect/bottomArea/fingerGo");
  ASSERT_TRUE(finger && finger->activeInHierarchy());
  const engine::Vector3 before = finger->transform().localPosition();
  Play(0.2f);
  EXPECT_NE(finger->transform().localPosition(), before) << "the finger loops on unscaled time";

  Tap("downRect/bottomArea/boomBtn_boom");
  EXPECT_TRUE(Complete(G::UseBoomProp_302));
  EXPECT_EQ(Guide().GetCurGuideType(), G::UnlockBattery_103) << "the cannon step follows at once";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "and holds the game on the cannon tab";
  EXPECT_TRUE(Shown("downRect/bottomArea/btnPanel/batteryBtn"));
}

// A relaunch after 302: the battle start skips 103 and the level-5 wait plays it 3 s later; the cannon
// tab, then the next kind's unlock hand over to the main page's cannon tab.
TEST_F(GuidePageFixture, ARelaunchAfterTheBombResumesAtTheCannonStepAndHandsOverToTheMainPage) {
  Start(Done({G::ClickMap_101, G::ClickKill_102, G::OpenPopup_201, G::OpenBatteryPanel_202, G::UpBattery_203,
              G::PopupUnlickBattery_204, G::UpPower_205, G::OpenAllUI_301, G::UseBoomProp_302}),
        [](Player& p) {
          p.pveLv = 5;
          p.ballDecks.set(BallType::general, 2);
          Rich(p);
        });
  PlayUntilTheMapIsDrawn();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "the battle start does not play 103";
  Play(3.2f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_EQ(WindowName(), "UIGuideWindow");
  EXPECT_TRUE(Shown("downRect/bottomArea/btnPanel/batteryBtn/selectGo_Battery"));
  EXPECT_EQ(LiftOf("downRect/bottomArea/btnPanel/batteryBtn"), UIMainPageGuide::kLiftOrder);

  bool pointBack = false;
  Listener asked = EventDispatcher::Instance()->AddListener(
      EnumEventType::Event_Guide_UnLockBattery, Listener::lambda([&pointBack](BaseEventArgs& a) {
        auto* step = dynamic_cast<GuideStepArgs*>(&a);
        pointBack = step && step->param1 == G::UnlockBattery_103;
      }));
  Tap("downRect/bottomArea/btnPanel/batteryBtn");
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Guide_UnLockBattery, asked);
  EXPECT_TRUE(pointBack) << "the cannon rows are asked to point back";
  EXPECT_TRUE(Shown("downRect/bottomArea/batteryUpPanel"));

  Play(0.1f);
  auto next = game->players().GetNextUnlockBall();
  ASSERT_TRUE(next);
  ASSERT_TRUE(FingerShown()) << "the next kind's row points back";
  TapTheFinger();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_TRUE(Complete(G::UnlockBattery_103));
  const int* unlockedLv = player().ballDecks.tryGet(next->type);
  EXPECT_TRUE(unlockedLv && *unlockedLv == 1) << "the next kind unlocked";
  Play(0.1f);
  EXPECT_EQ(PageName(), "UIMainPage_Skin1") << "the guide hands over to the main page";

  game->quit();
  game->restart();
  EXPECT_EQ(PageName(), "UIMainPage_Skin1") << "and the next launch opens it directly";
}

// Bought packs restored at the hand-over: owned cannons keep their level, unowned ones arrive at 1 (the
// level-1 pack) or at their top (the maximum pack), and the pack's money is added once.
struct PackCase {
  const char* name;
  bool maxPack;
  int ownedGeneral;
  int expectedGeneral;  // 0: its top level
  bool laserAtTop;      // else level 1
};

class RestorePackTest : public GuidePageFixture, public ::testing::WithParamInterface<PackCase> {};

TEST_P(RestorePackTest, RestoresOnlyWhatTheSaveLacks) {
  const PackCase& c = GetParam();
  Start(Done({G::ClickMap_101, G::ClickKill_102, G::OpenPopup_201, G::OpenBatteryPanel_202, G::UpBattery_203,
              G::PopupUnlickBattery_204, G::UpPower_205, G::OpenAllUI_301, G::UseBoomProp_302}),
        [&c](Player& p) {
          p.pveLv = 5;
          p.ballDecks.set(BallType::general, c.ownedGeneral);
          (c.maxPack ? p.gunMaxAll : p.gunAll) = true;
          Rich(p);
        });
  PlayUntilTheMapIsDrawn();
  Play(3.2f);
  auto next = game->players().GetNextUnlockBall();
  ASSERT_TRUE(next && next->coinType == CoinType::money);
  const Foundation::Long2 moneyLeft = player().money - Foundation::Long2(next->price);
  TapTheFinger();
  Play(0.1f);
  TapTheFinger();
  ASSERT_TRUE(Complete(G::UnlockBattery_103));
  const int* general = player().ballDecks.tryGet(BallType::general);
  const int* laser = player().ballDecks.tryGet(BallType::laser);
  ASSERT_TRUE(general && laser);
  const BallMgr& balls = *BallMgr::Instance();
  EXPECT_EQ(*general, c.expectedGeneral ? c.expectedGeneral : balls.GetBallMaxLv(BallType::general));
  EXPECT_EQ(*laser, c.laserAtTop ? balls.GetBallMaxLv(BallType::laser) : 1);
  EXPECT_GT(player().money, moneyLeft) << "the pack's money, beside the unlock's price";
}

INSTANTIATE_TEST_SUITE_P(Packs, RestorePackTest,
                         ::testing::Values(PackCase{"LevelOnePackKeepsAnOwnedLevelSeven", false, 7, 7, false},
                                           PackCase{"MaxPackRaisesEveryKindToItsTop", true, 2, 0, true}),
                         [](const ::testing::TestParamInfo<PackCase>& param) { return param.param.name; });

}  // namespace
}  // namespace guidetest
