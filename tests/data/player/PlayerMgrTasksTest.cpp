// Daily tasks and achievement chains: counting, the daily refresh, finishing, rewards and the analytics.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/TimeSharesFixture.h"

namespace {

using Foundation::Long2;
using playertest::TimeSharesTest;

// Both lookups walk the player's list and return the first entry with that taskConfigId. An absent
// id gives a null pointer, which the tests use to show that a task was not handed out, so an entry
// expected to exist is dereferenced directly.
class TasksTest : public TimeSharesTest {
 protected:
  std::shared_ptr<DailyTaskData> Daily(PlayerMgr& m, int id) {
    for (auto& t : m.player().dailyTaskList)
      if (t->taskConfigId == id) return t;
    return nullptr;
  }
  std::shared_ptr<AchievementTaskData> Ach(PlayerMgr& m, int id) {
    for (auto& t : m.player().achievementTaskList)
      if (t->taskConfigId == id) return t;
    return nullptr;
  }
};

// Run has already counted one login by the time the checks start. Task entries keep their own
// curNum, so 101 still shows 1 and stays finished although the player's login_daily reads 0.
TEST_F(TasksTest, NewPlayerCountsLoginOnTheTasksButEndsWithZeroCounters) {
  now = engine::datetime::make(2026, 4, 1, 10, 0, 0);  // activity 2 is over
  PlayerMgr& m = Run();
  Player& p = m.player();
  ASSERT_EQ(p.dailyTaskList.size(), 2u);  // the activity task stays out of term
  EXPECT_EQ(Daily(m, 101)->curNum, 1);
  EXPECT_TRUE(Daily(m, 101)->isFinish);
  EXPECT_EQ(p.login_daily, 0);
  EXPECT_EQ(p.loginDay_ach, 1);
  EXPECT_TRUE(Ach(m, 211)->isFinish);
  EXPECT_EQ(Ach(m, 231), nullptr);
  // Finished but unclaimed entries, 101 and 211 here, are enough for both reward flags to be true.
  EXPECT_TRUE(m.IsHaveDailyTaskReward());
  EXPECT_TRUE(m.IsHaveAchTaskReward());
}

// The same player is run twice, a week apart. On 5 March the entries 103 and 231 are in the lists;
// on 12 March the reloaded player must have lost both.
TEST_F(TasksTest, ActivityTasksFollowTheActivityTerm) {
  now = engine::datetime::make(2026, 3, 5, 10, 0, 0);
  PlayerMgr& first = Run();
  EXPECT_NE(Daily(first, 103), nullptr);
  EXPECT_NE(Ach(first, 231), nullptr);
  // The second Run continues from what is recorded here, so this must come before the clock is
  // moved.
  first.RecordPlayer();
  now = engine::datetime::make(2026, 3, 12, 10, 0, 0);
  PlayerMgr& later = Run();
  EXPECT_EQ(Daily(later, 103), nullptr);
  EXPECT_EQ(Ach(later, 231), nullptr);
}

TEST_F(TasksTest, ReachingTheTargetFinishesReportsAndRaisesOnce) {
  PlayerMgr& m = Run();
  // Listening begins after Run, because the login task finishes inside Run and its event is not
  // the one under test.
  Listen({EnumEventType::Event_Task_Finish});
  // Four steps of 1 bring curNum to 4. Whichever step reaches the target, the event and the quest
  // report may appear a single time.
  for (int i = 0; i < 4; ++i) m.OnTaskDataChanged(QuestType::FinishGame, 1);
  EXPECT_EQ(Daily(m, 102)->curNum, 4);
  EXPECT_TRUE(Daily(m, 102)->isFinish);
  EXPECT_EQ(Raised(EnumEventType::Event_Task_Finish), 1);
  EXPECT_EQ(TextsOf("TAEventPropertie"),
            std::vector<std::string>{"TAEventPropertie(quest,{\"daily\":\"102\"})"});
}

TEST_F(TasksTest, PassLvReplacesItsCounterAndChainsAdvanceAfterTheReward) {
  PlayerMgr& m = Run();
  m.OnTaskDataChanged(QuestType::PassLV, 7);
  // The lower value comes second on purpose: a sum would give 12 and a maximum 7, while replacing
  // gives 5.
  m.OnTaskDataChanged(QuestType::PassLV, 5);
  EXPECT_EQ(m.player().passLv_ach, 5);
  auto tier = Ach(m, 201);
  // Two calls were made, yet the report below appears once, so a tier that is already finished is
  // not reported again.
  ASSERT_TRUE(tier->isFinish);
  EXPECT_EQ(TextsOf("TAEventPropertie"),
            std::vector<std::string>{"TAEventPropertie(quest,{\"achievement\":\"201\"})"});

  // The balance is read before both claims, so a second payment would show as 10 instead of 5.
  Long2 before = m.player().diamond;
  EXPECT_TRUE(m.GainAchTaskReward(*tier));
  EXPECT_FALSE(m.GainAchTaskReward(*tier));  // a second claim pays nothing
  EXPECT_EQ(m.player().diamond, before + Long2(5));
  // Claiming 201 is what puts 202 in the list. The new tier starts from the stored passLv_ach,
  // hence curNum 5 rather than 0, and 5 does not meet its target.
  auto next = Ach(m, 202);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->curNum, 5);
  EXPECT_FALSE(next->isFinish);
  m.OnTaskGainReward_Ach(*tier);  // the window calling again adds no second tier
  EXPECT_EQ(std::count_if(m.player().achievementTaskList.begin(), m.player().achievementTaskList.end(),
                          [](const auto& t) { return t->taskConfigId == 202; }),
            1);
  EXPECT_TRUE(m.player().achievementTaskList.back()->isReward);  // rewarded tiers sort last
}

// Task 101 is finished by the login in Run, while 102 has no progress. The flag passed with the
// claim picks the second reward, and the claims are ordered so that each refusal is tried before
// or right after the payment it guards.
TEST_F(TasksTest, DailyRewardAndItsSecondRewardArePaidOnceEach) {
  PlayerMgr& m = Run();
  auto login = Daily(m, 101);
  auto unfinished = Daily(m, 102);
  Long2 before = m.player().money;
  EXPECT_FALSE(m.GainDailyTaskReward(*unfinished, false));
  EXPECT_FALSE(m.GainDailyTaskReward(*login, true));  // the second reward follows the first
  EXPECT_TRUE(m.GainDailyTaskReward(*login, false));
  EXPECT_FALSE(m.GainDailyTaskReward(*login, false));
  // The first reward is paid but the second is still open, so the flag must stay true until the
  // claim below.
  EXPECT_TRUE(m.IsHaveDailyTaskReward());
  EXPECT_TRUE(m.GainDailyTaskReward(*login, true));
  EXPECT_FALSE(m.GainDailyTaskReward(*login, true));
  // Two payments went through and four claims were refused; together they may add exactly 20.
  EXPECT_EQ(m.player().money, before + Long2(20));
  EXPECT_FALSE(m.IsHaveDailyTaskReward());
  EXPECT_EQ(m.player().dailyTaskList.back(), login);  // fully rewarded tasks sort last
}

TEST_F(TasksTest, APropRewardGoesToThatPropsEntry) {
  struct Case {
    int taskId;
    RewardType reward;
    PropType prop;
  };
  // The fixture's bought props; its battery-speed prop is a video one, kept apart.
  const Case cases[] = {{101, RewardType::skillUpTime, PropType::skillUpTime},
                        {102, RewardType::incomeUp, PropType::incomeUp},
                        {103, RewardType::boom, PropType::boom}};
  // The quest table must be swapped before Run, which builds the daily list from it. The rows are
  // login tasks, so the login in Run finishes them and they can be claimed straight away.
  auto quests = std::make_shared<QuestConfigTaskMgr>();
  for (const Case& c : cases)
    quests->dailyQuestConfigs.push_back(
        playertest::DailyRow(c.taskId, QuestType::Login, 1, false, c.reward, 3));
  tables->quests = quests;
  PlayerMgr& m = Run();
  m.InitPropList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taskId);
    // Entries are matched by typeId, and the iterator is kept so that the count is read from the
    // same entry before and after the claim.
    auto entry = std::find_if(m.player().props.begin(), m.player().props.end(),
                              [&](const auto& p) { return p->typeId == c.prop; });
    ASSERT_NE(entry, m.player().props.end());
    const uint32_t before = (*entry)->count;
    // The bomb stock is a separate number from the entry's count. Reading it first shows that the
    // boom reward raises the entry by 3 and leaves the stock alone.
    const int boomsBefore = m.BoomCount();
    ASSERT_TRUE(m.GainDailyTaskReward(*Daily(m, c.taskId), false));
    EXPECT_EQ((*entry)->count, before + 3);
    EXPECT_EQ(m.BoomCount(), boomsBefore) << "the bomb stock is not the prop's entry";
  }
}

TEST_F(TasksTest, DailyListStartsAgainOnTheNextUtcDayOnly) {
  now = engine::datetime::make(2026, 4, 1, 23, 50, 0);
  PlayerMgr& first = Run();
  first.OnTaskDataChanged(QuestType::FinishGame, 2);
  first.RecordPlayer();

  // Nine minutes later it is still 1 April, so the recorded progress of 2 must survive the reload.
  now = engine::datetime::make(2026, 4, 1, 23, 59, 0);
  PlayerMgr& sameDay = Run();
  EXPECT_EQ(sameDay.player().finishGame_daily, 2);
  EXPECT_EQ(Daily(sameDay, 102)->curNum, 2);
  sameDay.RecordPlayer();

  // Just two minutes after the previous session, but past midnight: the change of UTC date
  // triggers the refresh, not the time elapsed.
  now = engine::datetime::make(2026, 4, 2, 0, 1, 0);
  PlayerMgr& nextDay = Run();
  Player& p = nextDay.player();
  EXPECT_EQ(p.finishGame_daily, 0);
  EXPECT_EQ(Daily(nextDay, 102)->curNum, 0);
  // The counters are cleared before the login is counted, which leaves 1 here. In the other order
  // the new day's login would be lost.
  EXPECT_EQ(p.login_daily, 1);
  EXPECT_EQ(Daily(nextDay, 101)->curNum, 1);
  // Three sessions on two dates give 2, so the second session on 1 April added no login day.
  EXPECT_EQ(p.loginDay_ach, 2);
}

TEST_F(TasksTest, RankRiseCountsTheRowsBelowThePlayer) {
  PlayerMgr& m = Run();
  Player& p = m.player();
  ASSERT_EQ(p.starRankingDatas.size(), 8u);  // 7 bots and the player, last
  // With 8 rows and the player at position 5, rows 6, 7 and 8 lie below, which is the 3 used for
  // the next tier.
  m.OnPlayerMaxLvChanged(6);                 // above the three low bots: position 5, three rows below
  EXPECT_EQ(m.PlayerRankingPosition(), 5);
  auto tier = Ach(m, 221);
  ASSERT_TRUE(tier->isFinish);
  EXPECT_EQ(tier->curNum, 5);
  // The claim is needed to bring tier 222 into the list; without it the lookup below would give
  // null.
  m.GainAchTaskReward(*tier);
  // The next tier (4) is not met: 3 rows below; as the next tier it needs its target below that.
  ASSERT_NE(Ach(m, 222), nullptr);
  EXPECT_FALSE(Ach(m, 222)->isFinish);
}

TEST_F(TasksTest, OldSavesTakeTheIdOfTheStoredRow) {
  PlayerMgr& m = Run();
  auto task = std::make_shared<DailyTaskData>();
  // An entry of an old save carries its whole config row and no taskConfigId; the id has to be
  // taken out of that row.
  task->taskConfig = nlohmann::ordered_json{{"id", 102}, {"questType", 2}};
  auto broken = std::make_shared<AchievementTaskData>();
  // A stored row that is a plain string has no id to read. InitTaskConfigId must pass over it
  // without throwing and leave the id at 0.
  broken->taskConfig = "not a row";
  m.player().dailyTaskList.push_back(task);
  m.player().achievementTaskList.push_back(broken);
  m.InitTaskConfigId();
  EXPECT_EQ(task->taskConfigId, 102);
  EXPECT_EQ(broken->taskConfigId, 0);
}

}  // namespace
