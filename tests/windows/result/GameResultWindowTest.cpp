// The boss result window as a player meets it: its dial pays the sector under the wheel at the press of
// the video button, the gain button shows after 2.5 s, one reward and one close per result whatever the
// back key or the ad platform do.
#include <vector>

#include "ResultFixture.h"
#include "battle/flow/BattleServices.h"
#include "battle/flow/GameOverData.h"
#include "data/tables/IncomeConfigMgr.h"
#include "data/tables/MapMgr.h"
#include "windows/result/UIGameResultWindow.h"

namespace resulttest {
namespace {

constexpr int kBossLevel = 4;       // a boss map whose next map unlocks no skill
constexpr int kSkillBossLevel = 8;  // a boss map above level 5 whose next map unlocks a skill
constexpr int kBossMoney = 400;     // map 4's coins
constexpr int kBossDiamonds = 50;   // map 4's diamonds

// The window is reached in two ways: OpenResult asks the service for it directly, which is enough
// for payouts and labels, while ReachResult wins a level on the road, which the tests need when
// they check that the level advances afterwards.
class GameResultWindowTest : public ResultFixture {
 protected:
  // Replaces the multiplier text in the shared income table. The tests do this before opening the
  // window, whose sector labels come from it.
  void SetMultipliers(const std::string& text) {
    IncomeConfigMgr::Instance()->incomeConfig->trunRewardTimes = text;
  }
  // The road's step that opens the window, with the level just won.
  void OpenResult(int level) {
    player().pveLv = level;
    auto result = std::make_shared<GameOverData>();
    result->lv = level;
    BattleServices::Instance()->openGameResultWindow(result);
    ASSERT_TRUE(harness().runUntil([this] { return Shown("UIGameResultWindow"); }, 1.f));
    Run(0.5f);  // the panel has risen
  }
  // Wins the boss level on the road and waits for its result window.
  void ReachResult(int level) {
    StartLevel(level);
    WinTheLevel();
    ASSERT_TRUE(harness().runUntil([this] { return Shown("UIGameResultWindow"); }, 10.f));
  }
  // Uses the window's own mapping from angle to sector, so the helper cannot disagree with it; the
  // mapping itself is checked on its own in GameResultDialTest.
  int SectorUnderTheWheel() {
    return UIGameResultWindow::SectorOf(ObjectIn("Wheel")->transform().localEulerAngles().z);
  }
  // Lets the wheel swing until it is over the sector, then holds the game's time so that the swing and
  // the fixed steps wait while the finger comes down.
  void HoldWheelOver(int sector) {
    // Time has to run first, because an earlier hold may have left it stopped and the wheel would
    // then never reach the sector. The time scale stays at 0 on return, so a caller that needs the
    // game to move sets it back to 1.
    engine::Time::setTimeScale(1.f);
    ASSERT_TRUE(harness().runUntil([&] { return SectorUnderTheWheel() == sector; }, 3.f)) << sector;
    engine::Time::setTimeScale(0.f);
  }
  float Money() { return player().money.x; }
  float Diamonds() { return player().diamond.x; }
};

// An angle exactly on a boundary belongs to the sector with the higher number: 4.5001 is sector 2
// and 4.5 is sector 3. Angles wrap by full turns, so -4.4 equals 355.6 and 720 equals 0, all in
// sector 3. Angles off the dial, such as 27.1, 180 and 332.9, fall back to sector 0.
TEST(GameResultDialTest, TheSectorsFollowTheAngleTable) {
  struct Case {
    float degrees;
    int sector;
  };
  const Case cases[] = {
      {27.f, 0},   {20.6f, 0},  {20.5f, 1},  {12.9f, 1},  {12.8f, 2},  {4.5001f, 2}, {4.5f, 3},
      {0.f, 3},    {355.6f, 3}, {-4.4f, 3},  {355.5f, 4}, {347.3f, 4}, {347.2f, 5},  {339.6f, 5},
      {339.5f, 6}, {333.f, 6},  {332.9f, 0}, {-27.f, 6},  {27.1f, 0},  {180.f, 0},   {720.f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(UIGameResultWindow::SectorOf(c.degrees), c.sector);
  }
}

TEST_F(GameResultWindowTest, TheVideoPaysTheSectorUnderTheWheelAtThePress) {
  // Seven different multipliers make the payout name the sector: sector 3 has to give 400 x 13 =
  // 5200 coins, and no other sector gives that. The diamonds stay at 50 whatever the multiplier.
  SetMultipliers("10,11,12,13,14,15,16");
  for (int sector = 0; sector < 7; ++sector) {
    SCOPED_TRACE(sector);
    OpenResult(kBossLevel);
    HoldWheelOver(sector);
    const float money = Money();
    const float diamonds = Diamonds();
    ASSERT_TRUE(Tap("VideoBtn"));
    Run(0.2f);
    EXPECT_FLOAT_EQ(Money() - money, static_cast<float>(kBossMoney * (10 + sector)))
        << "at once up to level 5";
    EXPECT_FLOAT_EQ(Diamonds() - diamonds, static_cast<float>(kBossDiamonds)) << "diamonds once";
    EXPECT_FALSE(Shown("UIGameResultWindow"));
    // The hold stopped the game's time; it has to run again for the next opening.
    engine::Time::setTimeScale(1.f);
  }
  EXPECT_EQ(resultCloses, 7);
}

TEST_F(GameResultWindowTest, TheMultiplierIsTheOneAtThePressNotAtTheAdsEnd) {
  SetMultipliers("10,11,12,13,14,15,16");
  // A manual outcome keeps the ad pending until answer is called, which leaves room to move the
  // wheel between the press and the reward.
  ads->rewardDefault = {device::AdOutcome::Manual, 0.0};
  OpenResult(kBossLevel);
  HoldWheelOver(3);
  const float money = Money();
  ASSERT_TRUE(Tap("VideoBtn"));
  ASSERT_EQ(ads->pending().size(), 1u);
  engine::Time::setTimeScale(1.f);  // the wheel swings on while the ad plays
  // The wheel is now over the sector worth 10, so reading it at the ad's end would pay 4000 coins
  // where the press earned 400 x 13 = 5200.
  ASSERT_TRUE(harness().runUntil([this] { return SectorUnderTheWheel() == 0; }, 3.f));
  ads->answer(0, true);
  Run(0.2f);
  EXPECT_FLOAT_EQ(Money() - money, static_cast<float>(kBossMoney * 13));
}

TEST_F(GameResultWindowTest, ANoRewardAdLeavesTheWindowOpenForAnotherTry) {
  ads->rewardDefault = {device::AdOutcome::Failure, 0.0};
  OpenResult(kBossLevel);
  const float money = Money();
  ASSERT_TRUE(Tap("VideoBtn"));
  Run(0.3f);
  EXPECT_TRUE(Shown("UIGameResultWindow"));
  EXPECT_FLOAT_EQ(Money(), money);
  EXPECT_EQ(resultCloses, 0);
  // Together with the waits before it this passes the 2.5 s after which the gain button shows. The
  // failed video must not have used up the reward: the plain 400 coins are still due, and the
  // window closes once.
  Run(2.5f);
  ASSERT_TRUE(Tap("GainBtn"));
  EXPECT_FLOAT_EQ(Money() - money, static_cast<float>(kBossMoney));
  EXPECT_EQ(resultCloses, 1);
}

// A table with fewer than seven entries is filled up with x1, and entries after the seventh are
// dropped. The payout has to agree with the label: sector 3 pays 400 x 1 with "2,3" and 400 x 4 =
// 1600 with the table of nine.
TEST_F(GameResultWindowTest, SectorLabelsAndMultipliersFromShortOrLongTables) {
  struct Case {
    const char* table;
    std::vector<std::string> labels;
    int middleTimes;  // sector 3
  };
  const Case cases[] = {
      {"2,3", {"x2", "x3", "x1", "x1", "x1", "x1", "x1"}, 1},
      {"1,2,3,4,5,6,7,8,9", {"x1", "x2", "x3", "x4", "x5", "x6", "x7"}, 4},
      {"", {"x1", "x1", "x1", "x1", "x1", "x1", "x1"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    SetMultipliers(c.table);
    OpenResult(kBossLevel);
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(TextOf("Sector" + std::to_string(k)), c.labels[static_cast<size_t>(k)]) << k;
    HoldWheelOver(3);
    const float money = Money();
    ASSERT_TRUE(Tap("VideoBtn"));
    Run(0.2f);
    EXPECT_FLOAT_EQ(Money() - money, static_cast<float>(kBossMoney * c.middleTimes));
    engine::Time::setTimeScale(1.f);
  }
}

// The share is the number of rows below the player divided by all rows. At index 2 of 10 there are
// 7 below, so 70.0%; at index 0 of 3 there are 2, so 66.7%. A player who is not on the board beats
// 100.0%, and so does one facing an empty board, where there is nothing to divide by.
TEST_F(GameResultWindowTest, TheLeaderboardSentenceGivesTheShareOfPlayersBeaten) {
  struct Case {
    int rows;
    int playerAt;  // -1: not on the board
    const char* shown;
  };
  const Case cases[] = {{10, 2, "You beat 70.0% of players"},
                        {10, -1, "You beat 100.0% of players"},
                        {3, 0, "You beat 66.7% of players"},
                        {0, -1, "You beat 100.0% of players"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    player().starRankingDatas.clear();
    for (int i = 0; i < c.rows; ++i) {
      auto row = std::make_shared<RankingRoleData>();
      row->isPlayer = i == c.playerAt;
      player().starRankingDatas.push_back(row);
    }
    OpenResult(kBossLevel);
    EXPECT_EQ(TextOf("Desc"), c.shown);
    Run(2.6f);
    // The window is closed through its gain button so that the next case opens a new one on the
    // new board.
    ASSERT_TRUE(Tap("GainBtn"));
  }
}

TEST_F(GameResultWindowTest, TheBackKeyPaysNothingBeforeTheGainButtonAndOnceAfterIt) {
  ReachResult(kBossLevel);
  const float money = Money();
  const float diamonds = Diamonds();
  EXPECT_FALSE(Visible("GainBtn")) << "hidden for 2.5 s";
  Run(1.f);
  harness().pressBack();
  Run(0.2f);
  EXPECT_TRUE(Shown("UIGameResultWindow")) << "the back key does nothing yet";
  EXPECT_FLOAT_EQ(Money(), money);
  EXPECT_EQ(resultCloses, 0);
  // This brings the wait to 3 s since the window appeared, past the 2.5 s for which the gain
  // button is hidden. From then on the back key counts as taking the plain reward.
  Run(1.8f);
  EXPECT_TRUE(Visible("GainBtn"));
  // The button's place is noted while it is still visible, so that the tap during the close lands
  // where a hurried player would hit it.
  const engine::Vector2 gain = harness().screenPointOf(*ObjectIn("GainBtn"));
  harness().pressBack();
  EXPECT_FLOAT_EQ(Money() - money, static_cast<float>(kBossMoney));
  EXPECT_FLOAT_EQ(Diamonds() - diamonds, static_cast<float>(kBossDiamonds));
  EXPECT_EQ(resultCloses, 1);
  harness().tapAt(gain);  // during the close (a second back key this soon would quit the game)
  ASSERT_TRUE(harness().runUntil([this] { return Game().GetGameState() == GameState::start; }, 8.f));
  EXPECT_FLOAT_EQ(Money() - money, static_cast<float>(kBossMoney));
  EXPECT_EQ(resultCloses, 1);
  EXPECT_EQ(player().pveLv, kBossLevel + 1) << "one level";
}

TEST_F(GameResultWindowTest, TwoFinishRepliesOfTheVideoPayOnceAndAdvanceOneLevel) {
  SetMultipliers("2,3,4,5,4,3,2");
  // Each press of the video button is answered twice; only the first answer may pay and close.
  ads->rewardDefault = {device::AdOutcome::Twice, 0.0};
  ReachResult(kBossLevel);
  HoldWheelOver(3);
  const float money = Money();
  ASSERT_TRUE(Tap("VideoBtn"));
  ASSERT_TRUE(harness().runUntil([this] { return Game().GetGameState() == GameState::start; }, 8.f));
  // The extra second lets a late second payment or a second level advance show up before the
  // checks.
  Run(1.f);
  EXPECT_FLOAT_EQ(Money() - money, static_cast<float>(kBossMoney * 5));
  EXPECT_EQ(resultCloses, 1);
  EXPECT_EQ(player().pveLv, kBossLevel + 1);
}

TEST_F(GameResultWindowTest, AboveLevelFiveASkillLevelPaysCoinsOnlyAtTheFlyInsEnd) {
  // The test rests on the map after level 8 unlocking a skill, so a change in the map table stops
  // it here and not in a misleading check below.
  ASSERT_NE(MapMgr::Instance()->GetMapById(kSkillBossLevel + 1)->skillType, SkillType::none);
  ReachResult(kSkillBossLevel);
  EXPECT_FALSE(Visible("Diamond"));
  EXPECT_TRUE(Visible("UnlockSkill"));
  EXPECT_EQ(TextOf("RewardDesc"), "New skill");
  const float money = Money();
  const float diamonds = Diamonds();
  Run(2.6f);
  ASSERT_TRUE(Tap("GainBtn"));
  // Read right after the tap, with no time run: at this level the coins must not be there yet,
  // unlike at level 4, where the gain button pays at once. One second later the 800 have arrived,
  // and the diamonds have not changed because the skill takes their place.
  EXPECT_FLOAT_EQ(Money(), money) << "the coins are still flying";
  Run(1.f);
  EXPECT_FLOAT_EQ(Money() - money, 800.f);
  EXPECT_FLOAT_EQ(Diamonds(), diamonds);
}

TEST_F(GameResultWindowTest, AnAdReplyAfterTheWindowIsGoneTouchesNothing) {
  ads->rewardDefault = {device::AdOutcome::Manual, 0.0};
  OpenResult(kBossLevel);
  Run(2.6f);
  const float money = Money();
  ASSERT_TRUE(Tap("VideoBtn"));
  ASSERT_EQ(ads->pending().size(), 1u);
  // The back key takes the plain 400 coins and closes the window while the ad request is still
  // pending.
  harness().pressBack();  // the plain reward, while the ad plays
  EXPECT_FLOAT_EQ(Money() - money, static_cast<float>(kBossMoney));
  engine::Time::setTimeScale(1.f);
  Run(11.f);  // parked, then destroyed
  // The reply now reaches a window that no longer exists: it must neither pay again nor count a
  // second close.
  ads->answer(0, true);
  Run(0.5f);
  EXPECT_FLOAT_EQ(Money() - money, static_cast<float>(kBossMoney)) << "one reward per opening";
  EXPECT_EQ(resultCloses, 1);
}

TEST_F(GameResultWindowTest, TheRemoveAdsButtonShowsAfterTheGuideUntilAllAdsAreRemoved) {
  OpenResult(kBossLevel);
  EXPECT_FALSE(Visible("RemoveAdBtn")) << "guide step 103 not done";
  Run(2.6f);
  ASSERT_TRUE(Tap("GainBtn"));
  auto step = std::make_shared<GuidePlayer>();
  step->guideType = GuideType::UnlockBattery_103;
  step->isComplete = true;
  // The completed step goes into the player's record between two openings, and only the second
  // opening is expected to show the button.
  player().hadGuideIds.push_back(step);
  OpenResult(kBossLevel);
  EXPECT_TRUE(Visible("RemoveAdBtn"));
  // The flag is set before the event is sent, so a handler that reads the player finds the new
  // state. The button is checked with no frame in between, so it has to hide during the event
  // itself.
  player().noAllAds = true;
  BaseEventArgs removed(EnumEventType::Event_IAP_NoAllAds);
  EventDispatcher::Instance()->TriggerEvent(removed);
  EXPECT_FALSE(Visible("RemoveAdBtn"));
}

}  // namespace
}  // namespace resulttest
