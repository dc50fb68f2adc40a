// The task window as the main page's task button opens it: its reset countdown, its lists, and claims
// tapped as a player taps them.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/Long2.h"
#include "data/tables/QuestConfigTaskMgr.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIPrefabPath.h"
#include "windows/WindowsFixture.h"
#include "windows/tasks/TaskReward.h"
#include "windows/tasks/UITaskRow.h"
#include "windows/tasks/UITaskWindow.h"

namespace {

using windowstest::WindowsFixture;

// Opens the task window in a running game and compares its countdown, rows and claims with the
// player's task lists. TaskWindow leaves the start of the game to each test, because one of them
// needs its own clock; TaskClaims starts it in SetUp. A claim test first marks a task as finished,
// then opens the window, finds the row by its data index, taps it and measures what was paid. The
// list entries are prepared before the window opens so that its rows are built from them.
class TaskWindow : public WindowsFixture {
 protected:
  UITaskWindow* Open() {
    UITaskWindow* window = ui().OpenWindow<UITaskWindow>(UIPrefabPath::UI_TaskWindow, {}, true);
    h().runFor(0.5f);  // the opening animation
    return window;
  }
  engine::SceneObject& Root(UITaskWindow* window) { return window->sceneObject(); }
  // The shown row of the list that holds data entry `index`.
  engine::SceneObject* Row(UITaskWindow* window, const char* list, int index) {
    engine::SceneObject* content = Child(Root(window), std::string("Bg/") + list + "/Viewport/Content");
    if (!content) return nullptr;
    for (int i = 0; i < content->transform().childCount(); ++i) {
      engine::SceneObject& row = content->transform().getChild(i)->sceneObject();
      UITaskRow* cell = row.getComponent<UITaskRow>();
      // A row's place among the children need not be its data index, so the row is asked for it.
      // Hidden rows are passed over, as they may still carry an index from earlier use.
      if (cell && row.activeSelf() && cell->Index() == index) return &row;
    }
    return nullptr;
  }
  std::string RefreshText(UITaskWindow* window) { return TextOf(Root(window), "Bg/RefreshDesc"); }
};

TEST_F(TaskWindow, TheResetCountdownFromHalfAMinuteBeforeMidnightStopsAtZeroAndLeavesTheLists) {
  testsupport::GameHarnessOptions options;
  // The clock starts at 23:59:30 UTC, which leaves 30 seconds to the reset at midnight.
  options.engine.utcStart = std::chrono::sys_days(std::chrono::year(2024) / 3 / 9) + std::chrono::hours(23) +
                            std::chrono::minutes(59) + std::chrono::seconds(30);
  Start(options);
  game->untilTheFirstHint();  // which would close the window
  UITaskWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(RefreshText(window), "Tasks reset in 00:00:30");
  // Noted before midnight, to show below that passing it with the window open leaves the list at
  // the same length.
  const size_t dailyCount = player().dailyTaskList.size();
  h().runFor(30.f);
  EXPECT_EQ(RefreshText(window), "Tasks reset in 00:00:00");
  // Three seconds past zero would show as a negative count if it kept running.
  h().runFor(3.f);
  EXPECT_EQ(window->RestCD(), 0) << "the count stops at zero";
  EXPECT_EQ(player().dailyTaskList.size(), dailyCount);
}

TEST_F(TaskWindow, TheCountdownStandsStillWhileTheGameIsPaused) {
  Start();
  UITaskWindow* window = Open();
  const int before = window->RestCD();
  // Frames go on for five seconds, but with a time scale of 0 no game time passes, and the
  // countdown must follow game time.
  engine::Time::setTimeScale(0.f);
  h().runFor(5.f);
  EXPECT_EQ(window->RestCD(), before);
}

TEST_F(TaskWindow, ADailyListShorterThanTheTemplateGetsOneRowPerTask) {
  Start();
  // Three tasks have the indexes 0 to 2, so index 3 is the first that must have no row.
  player().dailyTaskList.resize(3);
  UITaskWindow* window = Open();
  EXPECT_NE(Row(window, "DailyList", 2), nullptr);
  EXPECT_EQ(Row(window, "DailyList", 3), nullptr);
  TapOn(Root(window), "Bg/Tabs/AchToggle");
  h().steps(2);
  EXPECT_EQ(window->CurrentToggleType(), UITaskToggle::Achievement);
  EXPECT_NE(Row(window, "AchList", 0), nullptr) << "the achievement list shows after its tab's tap";
}

TEST_F(TaskWindow, GoalsAndProgressOfTimeTasksReadInMinutes) {
  struct Case {
    int questType, questNum, curNum;
    std::string goal, progress;
  };
  // Time tasks count in seconds: 600 reads as 10 minutes, 1000 done is capped at the goal, and 59
  // is not yet a full minute. A goal of 90 shows as 1.5 on its own but as 1 in the progress, which
  // uses whole minutes. Other tasks show their numbers unchanged, still capped, so 7 of 5 reads
  // 5/5.
  const Case cases[] = {
      {static_cast<int>(QuestType::OnlineTime), 600, 1000, "10", "10/10"},
      {static_cast<int>(QuestType::OnlineTime), 600, 59, "10", "0/10"},
      {static_cast<int>(QuestType::AllOnlineTime), 90, 30, "1.5", "0/1"},
      {static_cast<int>(QuestType::FinishGame), 5, 7, "5", "5/5"},
  };
  for (const Case& c : cases) {
    QuestConfig config;
    config.questType = c.questType;
    config.questNum = c.questNum;
    SCOPED_TRACE(c.goal + " " + c.progress);
    EXPECT_EQ(tasks::GoalText(config), c.goal);
    EXPECT_EQ(tasks::ProgressText(config, tasks::DoneCount(config, c.curNum)), c.progress);
  }
}

// ---- claims

class TaskClaims : public TaskWindow {
 protected:
  void SetUp() override {
    TaskWindow::SetUp();
    Start();
  }
  // The daily entry of this config row, set to `finished` and claimed as asked.
  int PrepareDaily(int taskConfigId, bool claimedOnce) {
    auto& list = player().dailyTaskList;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i]->taskConfigId != taskConfigId) continue;
      list[i]->isFinish = true;
      // Chooses which claim is open: false leaves the first one to be made, true leaves only the
      // second, made with GainAgainBtn.
      list[i]->isReward = claimedOnce;
      list[i]->isAgainReward = false;
      return static_cast<int>(i);
    }
    // The failure does not stop the test; the -1 that follows matches no row, so Row gives null.
    ADD_FAILURE() << "no daily task " << taskConfigId;
    return -1;
  }
  // Takes the first achievement whatever it is, so the caller reads its id and reward from the
  // list. The result is its index, always 0.
  int PrepareAch() {
    auto& first = player().achievementTaskList.front();
    first->isFinish = true;
    first->isReward = false;
    return 0;
  }
  // Reads the x part of the balance as a plain number, so that the tests can subtract to get the
  // amount paid.
  float Diamonds() { return player().diamond.x; }
};

TEST_F(TaskClaims, TwoTapsAFewFramesApartPayEachClaimOnce) {
  struct Case {
    const char* name;
    const char* list;
    const char* button;
    bool claimedOnce;
    bool achievement;
  };
  const Case cases[] = {
      {"daily claim", "DailyList", "GainBtn", false, false},
      {"daily claim again", "DailyList", "GainAgainBtn", true, false},
      {"achievement claim", "AchList", "GainBtn", false, true},
  };
  player().noAllAds = true;  // the video answers at once
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int index = 0;
    int taskConfigId = 0;
    int reward = 0;
    // Counted before the claim, because claiming an achievement adds an entry to the list.
    size_t achievements = player().achievementTaskList.size();
    if (c.achievement) {
      index = PrepareAch();
      taskConfigId = player().achievementTaskList.front()->taskConfigId;
      reward = QuestConfigTaskMgr::Instance()->GetAchConfigById(taskConfigId)->rewardNum;
    } else {
      taskConfigId = 3;  // 10 diamonds
      index = PrepareDaily(taskConfigId, c.claimedOnce);
      reward = QuestConfigTaskMgr::Instance()->GetDailyConfigById(taskConfigId)->rewardNum;
    }
    UITaskWindow* window = Open();
    if (c.achievement) {
      TapOn(Root(window), "Bg/Tabs/AchToggle");
      h().steps(2);
    }
    engine::SceneObject* row = Row(window, c.list, index);
    ASSERT_NE(row, nullptr);
    const float before = Diamonds();
    TapOn(*row, c.button);
    // The second tap comes 0.05 seconds after the first, and the full second after it gives a late
    // payment time to reach the balance.
    h().runFor(0.05f);
    TapOn(*row, c.button, false);
    h().runFor(1.f);
    // Exactly one reward: daily task 3 must add 10 diamonds, where a payment for each tap would
    // add 20.
    EXPECT_FLOAT_EQ(Diamonds() - before, static_cast<float>(reward));
    if (c.achievement) {
      // A second claim that got through would add another entry here as well.
      EXPECT_EQ(player().achievementTaskList.size(), achievements + 1) << "one next step";
    }
    ui().CloseWindowByType<UITaskWindow>();
    h().runFor(11.f);
  }
}

TEST_F(TaskClaims, ARewardTypeOutsideTheKnownOnesSetsTheFlagAndCreditsNothing) {
  auto config = QuestConfigTaskMgr::Instance()->GetDailyConfigById(3);
  // Changes the row in the table itself, which is how the window comes to see a type it does not
  // know.
  config->rewardType = 9;
  const int index = PrepareDaily(3, false);
  const Foundation::Long2 money = player().money, diamonds = player().diamond;
  UITaskWindow* window = Open();
  // Emptied after the window has opened, so that the lines counted below come from the claim.
  engine::Log::clearRecorded();
  TapOn(*Row(window, "DailyList", index), "GainBtn");
  h().runFor(1.f);
  // Found by its id and not by the index from before, so the check holds even if the claim changes
  // the order of the list.
  EXPECT_TRUE(std::any_of(player().dailyTaskList.begin(), player().dailyTaskList.end(),
                          [](const auto& e) { return e->taskConfigId == 3 && e->isReward; }));
  // Neither value is less than the other, so they are equal and nothing was credited or taken.
  EXPECT_FALSE(money < player().money || player().money < money);
  EXPECT_FALSE(diamonds < player().diamond || player().diamond < diamonds);
  int lines = 0;
  for (const auto& entry : engine::Log::recorded())
    if (entry.text.find("task reward type 9") != std::string::npos) ++lines;
  // One claim leaves exactly one line in the log.
  EXPECT_EQ(lines, 1);
  // Puts the type back, since the table's row would otherwise keep 9 for whatever reads it next.
  config->rewardType = 2;
}

TEST_F(TaskClaims, AClaimWhoseRowIsDestroyedMidFlipStillPaysOnce) {
  const int index = PrepareDaily(3, false);
  UITaskWindow* window = Open();
  const float before = Diamonds();
  const auto reward = static_cast<float>(QuestConfigTaskMgr::Instance()->GetDailyConfigById(3)->rewardNum);
  engine::SceneObject* row = Row(window, "DailyList", index);
  TapOn(*row, "GainBtn");
  // Destroys the whole window right after the tap, so the row is gone before its flip can end and
  // the payment cannot depend on that end.
  engine::Object::destroy(&window->sceneObject());  // the flip is cut short
  h().steps(2);
  // The reward must have arrived although the flip never finished.
  EXPECT_FLOAT_EQ(Diamonds() - before, reward);
  h().runFor(1.f);
  // The same sum a second later shows that nothing left over from the flip pays it again.
  EXPECT_FLOAT_EQ(Diamonds() - before, reward);
}

}  // namespace
