// The level-complete window and the loading bar after the table's last level, met on the level-end road
// as a player meets them: the game pauses behind the window, the interstitial comes after 3 s of real
// time, and the road goes on once.
#include <cmath>

#include "ResultFixture.h"
#include "data/tables/MapMgr.h"
#include "engine/scene/RectTransform.h"

namespace resulttest {
namespace {

// Wins a level with the fixture's scripted shot, then checks what follows in real time: the paused
// clock, the window, the interstitial and the next start. Run and runUntil advance the frames and
// the fixture's lookups read the window on top, so each check depends on the time spent by the
// calls before it. That time counts from the return of WinTheLevel, when the level-end window is
// first seen. The last test follows the loading bar to the new-weapon window instead.
class LevelEndWindowTest : public ResultFixture {
 protected:
  size_t Interstitials() { return ads->callsTo("showTreskInterAd").size(); }
  void CountStarts() {
    // Call this after StartLevel, so that the start which opens the fight is not counted and a
    // total of 1 means the continuation alone.
    EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_Start,
                                             Listener::lambda([this](BaseEventArgs&) { ++starts; }));
  }
  int starts = 0;
};

TEST_F(LevelEndWindowTest, AWonLevelPausesAsksForTheInterstitialAtThreeSecondsAndGoesOnOnce) {
  StartLevel(1);
  CountStarts();
  WinTheLevel();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the battle freezes behind the window";
  const float lightBefore = ObjectIn("Light")->transform().localEulerAngles().z;
  Run(1.f);
  EXPECT_NE(ObjectIn("Light")->transform().localEulerAngles().z, lightBefore)
      << "the light turns while paused";
  EXPECT_NEAR(ObjectIn("Bg")->transform().localScale().x, 1.f, 1e-3f) << "the panel scaled in while paused";
  // 1 + 1.85 = 2.85 s have now passed, just short of the interstitial; the next 0.3 s bring the
  // total to 3.15 s.
  Run(1.85f);
  EXPECT_EQ(Interstitials(), 0u) << "not before 3 s";
  EXPECT_TRUE(Shown("UILevelEndWindow"));
  Run(0.3f);
  EXPECT_EQ(Interstitials(), 1u);
  EXPECT_FALSE(Shown("UILevelEndWindow"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  ASSERT_TRUE(harness().runUntil([this] { return Game().GetGameState() == GameState::start; }, 8.f));
  // Four more seconds leave room for a second continuation or interstitial, which the counts below
  // would catch.
  Run(4.f);
  EXPECT_EQ(player().pveLv, 2);
  EXPECT_EQ(starts, 1) << "the continuation ran once";
  EXPECT_EQ(Interstitials(), 1u);
}

TEST_F(LevelEndWindowTest, TheBackKeyClosesTheWindowButTheRoadStillGoesOnAtThreeSeconds) {
  StartLevel(1);
  CountStarts();
  WinTheLevel();
  Run(1.f);
  harness().pressBack();
  Run(0.5f);
  EXPECT_FALSE(Shown("UILevelEndWindow"));
  EXPECT_EQ(Interstitials(), 0u);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "still paused until the road goes on";
  // 1 + 0.5 + 1.6 = 3.1 s since the window showed: closing it early neither hurries the
  // interstitial nor restarts its wait.
  Run(1.6f);
  EXPECT_EQ(Interstitials(), 1u);
  ASSERT_TRUE(harness().runUntil([this] { return Game().GetGameState() == GameState::start; }, 8.f));
  EXPECT_EQ(player().pveLv, 2);
  EXPECT_EQ(starts, 1);
}

TEST_F(LevelEndWindowTest, AFailedInterstitialStillGoesOn) {
  ads->interDefault = {device::AdOutcome::Failure, 0.0};
  StartLevel(1);
  WinTheLevel();
  ASSERT_TRUE(harness().runUntil([this] { return Game().GetGameState() == GameState::start; }, 10.f));
  EXPECT_EQ(player().pveLv, 2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(LevelEndWindowTest, TheLastMapPaysItsDiamondsFillsSixtySixStepsAndOpensTheNewWeaponWindow) {
  const int last = MapMgr::Instance()->GetMaxId();
  ASSERT_EQ(MapMgr::Instance()->GetMapById(last)->mapType, MapType::boss) << "the table ends on a boss map";
  StartLevel(last);
  const Foundation::Long2 diamonds = player().diamond;
  WinTheLevel();
  ASSERT_TRUE(harness().runUntil([this] { return Shown("UILoadingWindow"); }, 8.f));
  EXPECT_GT(player().diamond, diamonds) << "the last map's diamonds";
  EXPECT_EQ(resultCloses, 0) << "no boss result window for the last map";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);

  // The bar steps every 0.03 s of real time: watch each step's label.
  const engine::Text* label = ObjectIn("Label")->getComponent<engine::Text>();
  // The text before the first step is an entry too, so 66 changes give 67 labels.
  std::vector<std::string> labels{label->text()};
  const float frame = 0.005f;
  // 66 steps of 0.03 s take 1.98 s, inside the 2.5 s limit, and frames of 0.005 s look about six
  // times per step, so no label is skipped.
  for (float t = 0.f; t < 2.5f && !Shown("UINewWeaponWindow"); t += frame) {
    harness().step(frame);
    if (labels.back() != label->text()) labels.push_back(label->text());
  }
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels[0], "Loading 0%");
  EXPECT_EQ(labels[1], "Loading 2%") << "1/66 of 100 written without decimals";
  EXPECT_EQ(labels.back(), "Loading 100%");
  EXPECT_EQ(labels.size(), 67u) << "the start and 66 steps";
  EXPECT_TRUE(Shown("UINewWeaponWindow"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(player().pveLv, last + 1);
  Run(0.5f);  // the box has scaled in
  ASSERT_TRUE(Tap("confirmBtn"));
  Run(0.5f);
  EXPECT_FALSE(Shown("UINewWeaponWindow"));
}

}  // namespace
}  // namespace resulttest
