// A new player led through the whole guide by taps: from an empty data folder to the main page on its
// cannon tab. At each step the records, the window on top and the finger are what the player meets.
#include "GuidePageFixture.h"
#include "data/tables/BallMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "ui/Language.h"
#include "ui/LanguageCtrl.h"

namespace guidetest {
namespace {

using G = GuideType;

constexpr const char* kBottom = "downRect/bottomArea/";

std::vector<Record> Done(std::initializer_list<GuideType> steps) {
  std::vector<Record> out;
  for (GuideType t : steps) out.push_back({t, true});
  return out;
}

class GuideWalkThroughTest : public GuidePageFixture {
 protected:
  std::string Bottom(const char* child) { return std::string(kBottom) + child; }
  // Until the step is current and its finger shows (its waits and slides played out).
  void PlayUntilTheFingerPointsFor(GuideType step, float maxSeconds = 6.f) {
    ASSERT_TRUE(h().runUntil([&] { return Guide().GetCurGuideType() == step && FingerShown(); }, maxSeconds))
        << "step " << static_cast<int>(step) << " points nowhere; current "
        << static_cast<int>(Guide().GetCurGuideType());
  }
  void ExpectStep(GuideType current, std::initializer_list<GuideType> done) {
    EXPECT_EQ(Guide().GetCurGuideType(), current);
    for (GuideType step : done) EXPECT_TRUE(Complete(step)) << static_cast<int>(step);
    EXPECT_FALSE(Complete(current)) << static_cast<int>(current);
  }
  int OwnedLevel(BallType kind) {
    const int* lv = player().ballDecks.tryGet(kind);
    return lv ? *lv : 0;
  }
  // How many rows of a panel's list are lifted over the guide's dim as a whole (their name and icon with
  // their background).
  int LiftedRows(const char* list) {
    engine::SceneObject* content = Find(Bottom(list) + "/Viewport/Content");
    int lifted = 0;
    for (int i = 0; content && i < content->transform().childCount(); ++i) {
      UIDepth* depth = content->transform().getChild(i)->sceneObject().getComponent<UIDepth>();
      if (depth && depth->SortingOrder() == UIMainPageGuide::kLiftOrder) ++lifted;
    }
    return lifted;
  }
  int PowerLevel() {
    auto power = PowerInfoMgr::Instance()->GetPower(PowerType::power);
    return power ? power->lv : 0;
  }
};

TEST_F(GuideWalkThroughTest, ANewPlayerIsLedFromTheFirstTapToTheMainPagesCannonTab) {
  Start();
  ASSERT_EQ(PageName(), "UIMainPageGuide_Skin1");
  PlayUntilTheMapIsDrawn();

  // 101: five taps on the background.
  ExpectStep(G::ClickMap_101, {});
  EXPECT_EQ(WindowName(), "UIFXClickMapModel_Bg");
  for (int tap = 1; tap <= 5; ++tap) {
    TapBackground();
    if (tap < 5) Play(3.1f);
  }
  ExpectStep(G::ClickKill_102, {G::ClickMap_101});

  // 102: the skill bar slides in and points at its first skill; the player taps it.
  PlayUntilTheFingerPointsFor(G::ClickKill_102);
  EXPECT_EQ(WindowName(), "UIGuideWindow");
  TapTheFinger();
  Play(0.1f);
  ExpectStep(G::OpenPopup_201, {G::ClickKill_102});
  EXPECT_FALSE(FingerShown());

  // Level 1 won: on level 2 the wait finishes 201, 202 runs at once and 203 waits for the money.
  WinTheLevelAndPlayTheNext();
  Play(0.1f);
  ExpectStep(G::UpBattery_203, {G::OpenPopup_201, G::OpenBatteryPanel_202});
  GiveMoney("1000000");
  PlayUntilTheFingerPointsFor(G::UpBattery_203);
  EXPECT_TRUE(Shown(Bottom("unfoldBtn")));
  EXPECT_EQ(LiftOf(Bottom("unfoldBtn")), UIMainPageGuide::kLiftOrder);

  // 203: unfold, then the general row's upgrade the row points back at.
  TapTheFinger();
  Play(0.1f);
  EXPECT_TRUE(Shown(Bottom("batteryUpPanel")));
  // A new player does not own the general cannon yet: the finger's spot first unlocks it for free, and
  // the same spot then upgrades it.
  PlayUntilTheFingerPointsFor(G::UpBattery_203);
  ASSERT_EQ(OwnedLevel(BallType::general), 0);
  const Foundation::Long2 money = player().money;
  TapTheFinger();
  Play(0.1f);
  EXPECT_EQ(OwnedLevel(BallType::general), 1);
  EXPECT_EQ(player().money, money) << "the first cannon is free";
  ExpectStep(G::UpBattery_203, {});
  TapTheFinger();
  Play(0.1f);
  EXPECT_EQ(OwnedLevel(BallType::general), 2);
  EXPECT_LT(player().money, money);
  EXPECT_FALSE(Shown(Bottom("batteryUpPanel"))) << "an upgrade folds the panel";

  // 204: the next-cannon button and its hint.
  PlayUntilTheFingerPointsFor(G::PopupUnlickBattery_204);
  EXPECT_TRUE(Shown(Bottom("beToUnlockGo")));
  EXPECT_EQ(WindowName(), "UIFXUnlockBatteryTipModel_Bg");
  TapTheFinger();
  Play(0.1f);
  ExpectStep(G::UpPower_205, {G::PopupUnlickBattery_204});

  // 205: 3 s, the money, the power panel slides in, the game holds and the power row points back.
  PlayUntilTheFingerPointsFor(G::UpPower_205, 8.f);
  EXPECT_TRUE(Shown(Bottom("powerUpPanel")));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_EQ(LiftedRows("powerUpPanel/scrollViewEx_Power"), 1);
  const int power = PowerLevel();
  TapTheFinger();
  Play(0.1f);
  EXPECT_EQ(PowerLevel(), power + 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  ExpectStep(G::OpenAllUI_301, {G::UpPower_205});

  // 301: levels 2 to 4 won, then the bomb button.
  for (int level = 2; level <= 4; ++level) WinTheLevelAndPlayTheNext();
  PlayUntilTheFingerPointsFor(G::UseBoomProp_302);
  EXPECT_TRUE(Shown(Bottom("boomBtn_boom")));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  TapTheFinger();
  Play(0.1f);

  // 103: the cannon tab, then the next kind's unlock; the main page takes over on its cannon tab.
  PlayUntilTheFingerPointsFor(G::UnlockBattery_103);
  EXPECT_EQ(WindowName(), "UIGuideWindow");
  TapTheFinger();
  Play(0.1f);
  EXPECT_TRUE(Shown(Bottom("batteryUpPanel")));
  auto next = game->players().GetNextUnlockBall();
  ASSERT_TRUE(next);
  PlayUntilTheFingerPointsFor(G::UnlockBattery_103);
  EXPECT_EQ(LiftedRows("batteryUpPanel/scrollViewEx_Battery"), 1) << "the next kind's row";
  TapTheFinger();
  Play(0.1f);
  EXPECT_EQ(OwnedLevel(next->type), 1);
  EXPECT_TRUE(Complete(G::UnlockBattery_103));
  EXPECT_EQ(PageName(), "UIMainPage_Skin1");
  engine::SceneObject* cannons =
      h().find("UICanvas/UIContent/UIMainPage_Skin1/downRect/bottomArea/btnPanel/batteryPanel");
  EXPECT_TRUE(cannons && cannons->activeInHierarchy()) << "the main page opens on its cannon tab";
  EXPECT_EQ(h().find(kPage), nullptr) << "the guide page is gone";
}

// Pictures of the steps that open the panels, in English, Chinese and Thai, for a look at the page:
// run with --gtest_also_run_disabled_tests; they go to build/guide-shots.
TEST_F(GuideWalkThroughTest, DISABLED_PicturesOfThePanelSteps) {
  const std::string folder = QUARNFELL_BINARY_DIR "/../guide-shots/";
  const std::pair<const char*, Language> languages[] = {
      {"en", Language::English}, {"zh", Language::ChineseSimplified}, {"th", Language::Thai}};
  for (const auto& [code, language] : languages) {
    game.reset();
    Start(Done({G::ClickMap_101, G::ClickKill_102}), [](Player& p) {
      p.pveLv = 2;
      p.money = Foundation::Long2("1000000000");
    });
    const int index = PlayerLanguage::IndexOf(language);
    if (PlayerLanguage::LanguageAt(index) == language)
      game->players().OnPlayerLanguageChanged(index);
    else
      LanguageCtrl::Instance()->SetLanguage(language);
    PlayUntilTheFingerPointsFor(G::UpBattery_203);
    h().screenshot(folder + "guide-203-unfold-" + code + ".png");
    TapTheFinger();
    PlayUntilTheFingerPointsFor(G::UpBattery_203);
    Play(0.5f);
    h().screenshot(folder + "guide-203-row-" + code + ".png");
    TapTheFinger();
    Play(0.1f);
    TapTheFinger();
    PlayUntilTheFingerPointsFor(G::PopupUnlickBattery_204);
    Play(0.5f);
    h().screenshot(folder + "guide-204-" + code + ".png");
    TapTheFinger();
    PlayUntilTheFingerPointsFor(G::UpPower_205, 8.f);
    Play(0.5f);
    h().screenshot(folder + "guide-205-" + code + ".png");
    TapTheFinger();
    player().pveLv = 5;
    PlayUntilTheFingerPointsFor(G::UseBoomProp_302, 8.f);
    Play(0.5f);
    h().screenshot(folder + "guide-302-" + code + ".png");
    TapTheFinger();
    PlayUntilTheFingerPointsFor(G::UnlockBattery_103);
    Play(0.5f);
    h().screenshot(folder + "guide-103-tab-" + code + ".png");
    TapTheFinger();
    PlayUntilTheFingerPointsFor(G::UnlockBattery_103);
    Play(0.5f);
    h().screenshot(folder + "guide-103-row-" + code + ".png");
    TapTheFinger();
    Play(1.f);
    h().screenshot(folder + "guide-main-page-" + code + ".png");
  }
}

}  // namespace
}  // namespace guidetest
