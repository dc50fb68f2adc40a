// Activity runs, offline income, online time, login days and the retention reports.
#include <gtest/gtest.h>

#include "data/TimeSharesFixture.h"
#include "platform/IAAMgr.h"

namespace {

using Foundation::Long2;
using playertest::TimeSharesTest;

// The token goes in unescaped, so it must not contain quotes or backslashes. It also forms the
// Firebase category, which ties both reports to the same row.
std::string AttributionRow(int id, AdjustContentType type, int p1, const std::string& token) {
  return "{\"Id\":" + std::to_string(id) + ",\"Type\":" + std::to_string(int(type)) +
         ",\"Parameter1\":" + std::to_string(p1) +
         ",\"Parameter2\":-1,\"IOSToken\":\"\",\"AndroidToken\":\"" + token +
         "\",\"FireBaseCategory\":\"cat_" + token + "\"}";
}

class ActivitiesTest : public TimeSharesTest {
 protected:
  // The rows are loaded here, before a test body calls Run(), so they are in place when the player
  // starts.
  void SetUp() override {
    TimeSharesTest::SetUp();
    using T = AdjustContentType;
    AdjustContentCtrl::Instance()->Load("[" + AttributionRow(1, T::SecondDayLogin, -1, "day2") + "," +
                                        AttributionRow(2, T::ThirdDayLogin, -1, "day3") + "," +
                                        AttributionRow(3, T::FirstDayWatchAd, 1, "ad1") + "," +
                                        AttributionRow(4, T::FirstDayWatchAd, 2, "ad2") + "," +
                                        AttributionRow(5, T::FirstDayGameTime, 20, "t20") + "," +
                                        AttributionRow(6, T::PassLevel, 1, "lv1") + "]");
  }
  // Each entry joins the first two arguments of a call, as in "ad1/false". The list covers the
  // calls still on record, so a test that wants only later ones clears the record first.
  std::vector<std::string> Tokens() const {
    std::vector<std::string> out;
    for (const auto& call : java->callsTo("TreskAdjustEvent"))
      out.push_back(call.args[0] + "/" + call.args[1]);
    return out;
  }
};

TEST_F(ActivitiesTest, RunCountsKillsProgressAndPaysTheReachedReward) {
  now = engine::datetime::make(2026, 3, 5, 10, 0, 0);
  PlayerMgr& m = Run();
  ASSERT_EQ(m.player().activityPlayers.size(), 2u);
  auto run = m.GetActivityPlayerById(2);
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->isFinish);
  // The leader's kill count is not fixed, so the test accepts the range 95 to 99.
  EXPECT_GE(run->acitvityKillNum_first, 95);
  EXPECT_LE(run->acitvityKillNum_first, 99);
  EXPECT_TRUE(m.IsHaveActivity());  // tries left
  // With both runs finished, both counts have to be used up before IsHaveActivity turns false.
  run->chanllegeCount = 2;
  m.GetActivityPlayerById(1)->chanllegeCount = 2;
  EXPECT_FALSE(m.IsHaveActivity());

  // Starting opens the run again and sets its clock to 90. That alone makes IsHaveActivity true,
  // even with both counts at 2.
  m.OnActivityProgressStart(2);
  EXPECT_FALSE(run->isFinish);
  EXPECT_EQ(run->remainTime, 90);
  EXPECT_TRUE(m.IsHaveActivity());  // an open run
  m.OnActivityProgressUpgrade(2);
  m.OnActivityProgressUpgrade(2);
  EXPECT_EQ(run->finishNum, 2);
  EXPECT_EQ(run->progress, 30);
  EXPECT_EQ(m.player().maxFinishCount, 2);
  EXPECT_EQ(m.player().winBoss_Activity_2_ach, 2);
  // Going back stores the time left, so the run keeps 12.5 instead of the full 90.
  m.OnActivityProgressBack(2, 12.5f);
  EXPECT_EQ(run->remainTime, 12.5f);
  // Ending returns the reward for the progress reached, here 30 after two kills, and closes the
  // run. An id without a run gives null.
  auto reward = m.OnActivityProgressEnd(2);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->progress, 30);
  EXPECT_TRUE(run->isFinish);
  EXPECT_EQ(m.player().take_Activity_2_ach, 1);
  EXPECT_EQ(m.player().join_Activity_2_daily, 1);
  EXPECT_EQ(m.OnActivityProgressEnd(9), nullptr);
}

TEST_F(ActivitiesTest, RankFallsByOneOrTwoToTwoAndTheLeadersKillCountWins) {
  now = engine::datetime::make(2026, 3, 5, 10, 0, 0);
  PlayerMgr& m = Run();
  auto run = m.GetActivityPlayerById(2);
  // The leader's count is pinned, since the loop and the kill after it depend on exactly 97.
  run->acitvityKillNum_first = 97;
  run->activityRank = 50;
  m.OnActivityProgressStart(2);
  // The rank is read after the start, so the first comparison holds whatever the start does to it.
  int last = run->activityRank;
  // From 50, a fall of at least one per kill reaches rank 2 within 48 kills. The remaining kills
  // show that the rank waits there until the leader's count is matched.
  for (int kill = 1; kill <= 96; ++kill) {
    m.OnActivityProgressUpgrade(2);
    EXPECT_TRUE(run->activityRank == 2 || last - run->activityRank == 1 || last - run->activityRank == 2)
        << kill << ": " << last << " -> " << run->activityRank;
    last = run->activityRank;
  }
  EXPECT_EQ(run->activityRank, 2);
  m.OnActivityProgressUpgrade(2);
  EXPECT_EQ(run->activityRank, 1);
}

TEST_F(ActivitiesTest, OfflineIncomeForZeroPartialAndCappedAbsence) {
  struct Case {
    const char* name;
    engine::TimeSpan away;
    bool firstVehicleComplete;
    int seconds;
    bool show;
    Long2 coins;
    Long2 diamonds;
  };
  using namespace std::chrono;
  // Ten minutes earn 200 coins, plus 100 coins and one diamond when the first vehicle is complete.
  // Three days are capped at 7200 seconds, twelve times ten minutes, which gives 2400 + 1200 coins
  // and 12 diamonds. Four minutes are measured as 240 seconds but pay nothing.
  const Case cases[] = {
      {"none", milliseconds(0), true, 0, false, Long2(), Long2()},
      {"below the minimum", minutes(4), true, 240, false, Long2(), Long2()},
      {"ten minutes", minutes(10), true, 600, true, Long2(300), Long2(1)},
      {"ten minutes, vehicle building", minutes(10), false, 600, true, Long2(200), Long2()},
      {"three days", days(3), true, 7200, true, Long2(2400 + 1200), Long2(12)},
      {"clock set back", -hours(5), true, 0, false, Long2(), Long2()},
  };
  PlayerMgr& m = Run();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player& p = m.player();
    p.loginTime = now;
    // The absence runs from leaveTime to loginTime. A negative one puts leaveTime in the future,
    // which has to count as zero.
    p.leaveTime = now - c.away;
    // The vehicles are cleared so that one completed in an earlier case does not add to this one's
    // income.
    p.unlockAirVehicleDic.clear();
    m.UnlockAirVehicle(1);
    if (c.firstVehicleComplete) m.CompleteAirVehicle(1);
    EXPECT_EQ(m.GetOfflineTime(), c.seconds);
    EXPECT_EQ(m.ShouldShowOffline(), c.show);
    EXPECT_EQ(m.GetOfflineIncome(), c.coins);
    EXPECT_EQ(m.GetOfflineDiamond(), c.diamonds);
  }
  m.player().leaveTime = engine::datetime::minValue();  // year 1 does not overflow
  EXPECT_EQ(m.GetOfflineTime(), 7200);
}

TEST_F(ActivitiesTest, OnlineTimeCountsWholeSecondsAndNeverBackwards) {
  PlayerMgr& m = Run();
  now += std::chrono::seconds(90) + std::chrono::milliseconds(700);
  // Of 90.7 seconds, 90 are counted. loginTime then moves to now, so the next count starts here
  // and no second is counted twice.
  m.CountOnlineTime(true);
  EXPECT_EQ(m.player().onlineTime_daily, 90);
  EXPECT_EQ(m.player().onlineTime_ach, 90);
  EXPECT_EQ(m.player().loginTime, now);
  // A login an hour in the future stands for a clock set back, and the total must not shrink.
  m.player().loginTime = now + std::chrono::hours(1);
  m.CountOnlineTime(false);
  EXPECT_EQ(m.player().onlineTime_daily, 90);
}

TEST_F(ActivitiesTest, LoginDaysReportOnTheSecondFourthAndEighthDay) {
  struct Case {
    const char* name;
    engine::DateTime start;
    std::vector<std::string> tokens;
  };
  const engine::DateTime first = engine::datetime::make(2026, 4, 1, 23, 50, 0);
  // Days are told apart by date, not by 24 hours: 00:10 on 2 April is only twenty minutes after
  // the first start, yet it is the next day. The last case goes back to 3 April, so the days are
  // measured from the first start and not from the previous one.
  const Case cases[] = {
      {"same day", engine::datetime::make(2026, 4, 1, 23, 55, 0), {}},
      {"ten minutes past midnight",
       engine::datetime::make(2026, 4, 2, 0, 0, 0) + std::chrono::minutes(10),
       {"day2/true"}},
      {"a gap to day 3", engine::datetime::make(2026, 4, 4, 12, 0, 0), {"day3/true"}},
      {"day 2", engine::datetime::make(2026, 4, 3, 12, 0, 0), {}},
  };
  now = first;
  // Recording the first start lets every later Run() find a player who began on 1 April.
  Run().RecordPlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now = c.start;
    PlayerMgr& m = Run();
    m.CheckLoginDay();
    m.CheckLoginDay();  // every start on such a day reports again
    std::vector<std::string> expected = c.tokens;
    expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
    EXPECT_EQ(Tokens(), expected);
    EXPECT_EQ(TextsOf("TreskAboutFirebase").size(), expected.size());
  }
}

TEST_F(ActivitiesTest, WatchedInterstitialsCountPerDayThroughTheAdGate) {
  PlayerMgr& m = Run();
  java->queueInter(device::AdOutcome::Success);
  java->queueInter(device::AdOutcome::Success);
  for (int i = 0; i < 2; ++i) {
    IAAMgr::Instance()->ShowInterVideo([](bool) {});
    // The ad's outcome arrives through the frame loop, so two frames pass before the next ad is
    // requested.
    harness.step(0.016f);
    harness.step(0.016f);
  }
  EXPECT_EQ(m.player().adjust_dailyWatchAd, 2);
  EXPECT_EQ(m.player().lastAdsTime, now);
  // The first ad meets the row with threshold 1 and the second the row with threshold 2, so each
  // row reports once.
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"ad1/false", "ad2/false"}));
  now += std::chrono::days(1);
  m.UpdateAdjustWatchAd();
  EXPECT_EQ(m.player().adjust_dailyWatchAd, 1);  // a new day starts the count again
}

TEST_F(ActivitiesTest, AdGateReadsThePlayersRemovalFlags) {
  PlayerMgr& m = Run();
  m.SetIAPNoAllAd();
  bool shown = false;
  IAAMgr::Instance()->ShowInterVideo([&](bool ok) { shown = ok; });
  // The callback has already run with success although no frame was stepped and no ad was
  // requested. A caller waiting for the ad therefore carries on at once.
  EXPECT_TRUE(shown);
  EXPECT_TRUE(java->callsTo("showTreskInterAd").empty());
}

TEST_F(ActivitiesTest, GameTimeReportsEachThresholdOncePerDay) {
  now = engine::datetime::make(2026, 4, 1, 10, 0, 0);
  PlayerMgr& m = Run();
  // 21 minutes in seconds: past the threshold of 20 and short of 25, so only the first flag is
  // set. The second check then finds that flag and stays silent.
  m.player().onlineTime_daily = 21 * 60;
  m.CheckGameTimeAdjust();
  m.CheckGameTimeAdjust();
  EXPECT_EQ(Tokens(), std::vector<std::string>{"t20/false"});
  EXPECT_TRUE(m.player().isCheckOnline20);
  EXPECT_FALSE(m.player().isCheckOnline25);
  // The record is cleared so that the last check sees only what is reported two days later.
  java->clear();
  now += std::chrono::days(2);
  m.player().onlineTime_daily = 40 * 60;
  m.CheckGameTimeAdjust();
  EXPECT_TRUE(Tokens().empty());
}

TEST_F(ActivitiesTest, PassingALevelReportsTheLevelWon) {
  PlayerMgr& m = Run();
  // The token belongs to the row for level 1, the level just passed, not the one reached.
  m.AddPveLv(1);
  EXPECT_EQ(Tokens(), std::vector<std::string>{"lv1/false"});
}

}  // namespace
