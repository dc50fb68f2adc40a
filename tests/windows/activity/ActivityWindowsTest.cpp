// The activity list and the result of a run as a player meets them: a row's start button switches the
// battle into the activity mode, the run's end shows its result, whose reward is taken once or doubled
// and whose close returns to the normal mode once.
#include <algorithm>

#include "../result/ResultFixture.h"
#include "data/tables/ActivityConfigMgr.h"
#include "engine/core/Log.h"
#include "ui/UIPrefabPath.h"
#include "windows/activity/UIActivityWindow.h"
#include "windows/activity/UIGameResultWindow_Activity.h"
#include "windows/shop/UIShopPopup.h"

namespace resulttest {
namespace {

// The tests work the activity list by taps, move the chosen activity's record to the state they
// need, then end the run by hand and check what the result window shows and pays. The path is
// OpenList, StartByTap, changes to the record, TimeUp, then a tap on the gain or video button. A
// run must be started before TimeUp, as the result belongs to the activity in progress. The two
// counters hold how often the dispatcher sent the start and item animation events.
constexpr int kPermanent = 1;  // activity 1 runs without dates; activity 2 is dated
constexpr int kDated = 2;

class ActivityWindowsTest : public ResultFixture {
 protected:
  void SetUp() override {
    ResultFixture::SetUp();
    // The listeners write to this fixture's counters. GoogleTest builds a new fixture for each
    // test, so both counts begin at 0.
    EventDispatcher::Instance()->AddListener(EnumEventType::Event_Activity_Start,
                                             Listener::lambda([this](BaseEventArgs&) { ++activityStarts; }));
    EventDispatcher::Instance()->AddListener(EnumEventType::Event_MainPage_ItemAnimation,
                                             Listener::lambda([this](BaseEventArgs&) { ++itemAnimations; }));
  }
  // The main page's activity button.
  void OpenList() {
    UIController::Instance()->OpenWindow<UIActivityWindow>(UIPrefabPath::UI_ActivityWindow, {}, true);
    // Waits up to a second for the window to show, then 0.4 s more before a caller reads or taps
    // its rows. The assertion needs a function that returns nothing, so the helper can't hand the
    // window back.
    ASSERT_TRUE(harness().runUntil([this] { return Shown("UIActivityWindow"); }, 1.f));
    Run(0.4f);
  }
  std::shared_ptr<ActivityPlayer> Record(int id) { return PlayerMgr::Instance()->GetActivityPlayerById(id); }
  std::shared_ptr<ActivityConfig> Config(int id) {
    return ActivityConfigMgr::Instance()->GetActivityConfigById(id);
  }
  // The list's rows in order (the content's children, placed top down).
  std::vector<engine::SceneObject*> Rows() {
    std::vector<engine::SceneObject*> rows;
    engine::SceneObject* content = ObjectIn("Content");
    for (int i = 0; content && i < content->transform().childCount(); ++i)
      rows.push_back(&content->transform().getChild(i)->sceneObject());
    // The order of the children need not be the order on the screen, so the rows are sorted by
    // height, greatest y first: a row at -10 comes before one at -210. Without a content object
    // the result is empty.
    std::sort(rows.begin(), rows.end(), [](engine::SceneObject* a, engine::SceneObject* b) {
      return a->rectTransform()->anchoredPosition().y > b->rectTransform()->anchoredPosition().y;
    });
    return rows;
  }
  engine::SceneObject* In(engine::SceneObject* row, std::string_view path) {
    engine::Transform* found = row->transform().find(path);
    return found ? &found->sceneObject() : nullptr;
  }
  std::string TextIn(engine::SceneObject* row, std::string_view path) {
    engine::SceneObject* object = In(row, path);
    const engine::Text* text = object ? object->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
  }
  bool TapIn(engine::SceneObject* row, std::string_view path) {
    engine::SceneObject* object = In(row, path);  // by its point: the rows share their names
    // False stands for two cases, a part that is missing and a tap that was swallowed.
    return object && !harness().tapAt(harness().screenPointOf(*object)).swallowed;
  }
  // Starts the activity of that row by a tap, as the player does.
  void StartByTap(int rowIndex) {
    OpenList();
    ASSERT_TRUE(TapIn(Rows()[static_cast<size_t>(rowIndex)], "HaveGo/StartBtn"));
    Run(0.5f);
  }
  // What the main page's activity bar does when the run's time is up.
  void TimeUp(int id) {
    // The run is ended in the player's data before its result window is asked for, and the
    // next-step event goes out after that request. Callers must set the record's progress, kills
    // and rank before this call.
    PlayerMgr::Instance()->OnActivityProgressEnd(id);
    UIController::Instance()->OpenWindow<UIGameResultWindow_Activity>(
        UIPrefabPath::UI_GameResultWindow_Activity, {}, true);
    BaseEventArgs next(EnumEventType::Event_Game_Next);
    EventDispatcher::Instance()->TriggerEvent(next);
    ASSERT_TRUE(harness().runUntil([this] { return Shown("UIGameResultWindow_Activity"); }, 1.f));
    Run(0.5f);
  }
  void SetRivals(std::vector<std::string> names) {
    // The old ranking is replaced by the player's own row followed by the names in the given
    // order, so the first rival stands at index 1. An empty list leaves the player's row alone.
    player().starRankingDatas.clear();
    auto self = std::make_shared<RankingRoleData>();
    self->isPlayer = true;
    player().starRankingDatas.push_back(self);
    for (const std::string& name : names) {
      auto row = std::make_shared<RankingRoleData>();
      row->name = name;
      player().starRankingDatas.push_back(row);
    }
  }
  size_t AnalyticsWith(std::string_view key) {
    size_t n = 0;
    for (const auto& call : ads->callsTo("TAEventPropertie"))
      if (!call.args.empty() && call.args[0] == key) ++n;
    return n;
  }

  int activityStarts = 0;
  int itemAnimations = 0;
};

TEST_F(ActivityWindowsTest, TheListShowsEachActivityThenThePlaceholder) {
  // The count of three rows below rests on this: two activities plus one placeholder.
  ASSERT_EQ(player().activityPlayers.size(), 2u);
  OpenList();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u) << "two activities and the placeholder, no more cells";
  EXPECT_TRUE(In(rows[0], "HaveGo")->activeSelf());
  EXPECT_FALSE(In(rows[2], "HaveGo")->activeSelf());
  EXPECT_TRUE(In(rows[2], "NotHaveGo")->activeSelf());
  EXPECT_EQ(TextIn(rows[0], "HaveGo/Name"), "Boss rush");
  EXPECT_EQ(TextIn(rows[0], "HaveGo/StartBtn/Text"), "Start");
  EXPECT_EQ(TextIn(rows[0], "HaveGo/Tries"), "3 tries left");
  EXPECT_EQ(TextIn(rows[0], "HaveGo/Rewards/Money/MoneyText"), "5000");
  EXPECT_EQ(TextIn(rows[0], "HaveGo/Rewards/Diamond/DiamondText"), "50");

  // The permanent row shows the countdown alone in the small size; the dated one its dates first.
  const std::string permanent = TextIn(rows[0], "HaveGo/Time");
  // Eight characters are a bare "HH:MM:SS"; a date line in front would make the text longer.
  EXPECT_EQ(permanent.size(), 8u) << permanent;
  EXPECT_EQ(In(rows[0], "HaveGo/Time")->getComponent<engine::Text>()->fontSize(), 33);
  const std::string dated = TextIn(rows[1], "HaveGo/Time");
  // With a start position of 0, rfind matches at the very beginning or not at all, so this tests
  // that the text starts with the dates.
  EXPECT_EQ(dated.rfind("2024.1.1-2036.1.1\n", 0), 0u) << dated;
  EXPECT_TRUE(In(rows[1], "HaveGo/GotoShopBtn")->activeSelf()) << "a dated activity open now";
  EXPECT_FALSE(In(rows[0], "HaveGo/GotoShopBtn")->activeSelf());

  ASSERT_TRUE(TapIn(rows[1], "HaveGo/GotoShopBtn"));
  harness().steps(2);
  auto* shop = dynamic_cast<UIShopPopup*>(UIController::Instance()->CurrentPage()->CurrentWindow());
  ASSERT_NE(shop, nullptr) << "the shop opens over the list";
  EXPECT_EQ(shop->ContentType(), CoinType::suiPian_skin) << "at the skin goods";
}

TEST_F(ActivityWindowsTest, TheDayCountdownStopsAtMidnightWithTheRow) {
  const engine::DateTime now = PlayerMgr::Instance()->Now();
  // The time left in the day: at 09:00 the floor gives 00:00, a day more is the next midnight, and
  // less 09:00 that leaves 15 hours. The sleep is two seconds shorter than that.
  const auto toMidnight = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1) - now;
  harness().suspend(std::chrono::duration<float>(toMidnight).count() -
                    2.f);  // the phone slept until 23:59:58
  harness().step();
  OpenList();
  engine::SceneObject* row = Rows()[0];
  const std::string first = TextIn(row, "HaveGo/Time");
  // Opening the list takes simulated time too, so one of the two seconds may already be gone.
  ASSERT_TRUE(first == "00:00:02" || first == "00:00:01") << first;
  // Three seconds carry the clock past midnight. The text must then stay at zero and not begin the
  // new day's countdown from 23:59:59, which the further two seconds confirm.
  Run(3.f);
  EXPECT_EQ(TextIn(row, "HaveGo/Time"), "00:00:00");
  Run(2.f);
  EXPECT_EQ(TextIn(row, "HaveGo/Time"), "00:00:00") << "the countdown ended";
}

TEST_F(ActivityWindowsTest, ATapOnStartBeginsARunInTheActivityModeAndCountsOneTry) {
  StartByTap(0);
  EXPECT_FALSE(Shown("UIActivityWindow"));
  const auto record = Record(kPermanent);
  // The first start takes the count from 0 to 1, so the list opened again below shows 2 of the 3
  // tries left.
  EXPECT_EQ(record->chanllegeCount, 1);
  EXPECT_FALSE(record->isFinish);
  EXPECT_EQ(Game().m_gameModel, GameModel::activity);
  ASSERT_NE(Game().m_currentActivityConfig, nullptr);
  EXPECT_EQ(Game().m_currentActivityConfig->id, kPermanent);
  EXPECT_EQ(activityStarts, 1);
  EXPECT_EQ(AnalyticsWith("activity"), 1u);

  // The run in progress is continued, not counted again.
  OpenList();
  engine::SceneObject* row = Rows()[0];
  EXPECT_EQ(TextIn(row, "HaveGo/StartBtn/Text"), "Continue");
  EXPECT_EQ(TextIn(row, "HaveGo/Tries"), "2 tries left");
  ASSERT_TRUE(TapIn(row, "HaveGo/StartBtn"));
  Run(0.5f);
  EXPECT_EQ(record->chanllegeCount, 1);
  // Continuing sends the start event a second time although the try count stays at 1; code that
  // listens for the event can't take it as a new try.
  EXPECT_EQ(activityStarts, 2);
}

TEST_F(ActivityWindowsTest, TriesUsedUpGreyTheButtonButARunInProgressStaysOpen) {
  struct Case {
    bool runInProgress;
    bool canStart;
  };
  // Both cases have all tries used and differ in isFinish alone: a finished run greys the button,
  // an unfinished one can still be continued.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.runInProgress);
    const auto record = Record(kPermanent);
    record->chanllegeCount = Config(kPermanent)->challengeCount;
    record->isFinish = !c.runInProgress;
    OpenList();
    engine::SceneObject* row = Rows()[0];
    EXPECT_EQ(In(row, "HaveGo/StartBtn/Gray")->activeSelf(), !c.canStart);
    EXPECT_EQ(In(row, "HaveGo/StartBtn/RedHot")->activeSelf(), c.canStart);
    // The result of the tap is not checked, as the button is greyed in the first case. What the
    // tap did is read from the window and the try count.
    TapIn(row, "HaveGo/StartBtn");
    Run(0.5f);
    EXPECT_EQ(Shown("UIActivityWindow"), !c.canStart) << "a greyed button starts nothing";
    EXPECT_EQ(record->chanllegeCount, Config(kPermanent)->challengeCount);
    // The greyed case leaves the list open; closing it lets the next case open a list filled from
    // the changed record.
    UIController::Instance()->CloseWindowByType<UIActivityWindow>();
    Run(0.5f);
  }
}

TEST_F(ActivityWindowsTest, AnUnparsableColourKeepsTheTextsColourAndLogs) {
  Config(kPermanent)->descColor = "gold";
  // Cleared just before the list opens, so the warning found below comes from filling the rows.
  engine::Log::clearRecorded();
  OpenList();
  EXPECT_EQ(In(Rows()[0], "HaveGo/Desc")->getComponent<engine::Text>()->color(),
            engine::Color(1.f, 1.f, 1.f, 1.f))
      << "the template's own";
  EXPECT_TRUE(engine::Log::contains("\"gold\"", engine::LogLevel::Warning));
  EXPECT_EQ(TextIn(Rows()[0], "HaveGo/Name"), "Boss rush") << "the row is filled all the same";
}

TEST_F(ActivityWindowsTest, ATimedOutRunShowsItsResultAndTheGainButtonPaysOnceAndReturnsToTheLevel) {
  // Nine wide characters, each counted as two: five of them fill the width of 10, and ".." follows
  // in the name expected below.
  SetRivals({"王小明王小明王小明", "Bob"});
  // The best run equals the kills given to this run below, so the record mark is tested at a tie,
  // not at a higher score.
  player().maxFinishCount = 5;
  StartByTap(0);
  const auto record = Record(kPermanent);
  record->finishNum = 5;
  record->progress = 300;  // reaches the row of 5 ball fragments
  record->activityRank = 3;
  const Foundation::Long2 fragments = player().suiPian_ball;
  TimeUp(kPermanent);
  EXPECT_EQ(TextOf("SelfRank"), "N3");
  EXPECT_TRUE(Visible("First"));
  EXPECT_EQ(TextOf("Name"), "No.1 王小明王小..") << "cut to a width of 10 between code points";
  EXPECT_TRUE(Visible("Record")) << "equal to the best run";
  EXPECT_EQ(TextOf("PlayerKills"), "x5");
  EXPECT_EQ(TextOf("Progress"), "x13");
  EXPECT_EQ(TextOf("SuiPianText"), "+5");
  EXPECT_EQ(AnalyticsWith("kill"), 1u);

  // Half a second after the window shows, the gain button is still hidden and the back key has no
  // effect. The waits that follow bring the button up.
  EXPECT_FALSE(Visible("GainBtn"));
  harness().pressBack();  // too early: nothing
  Run(0.2f);
  EXPECT_TRUE(Shown("UIGameResultWindow_Activity"));
  Run(2.f);
  // Read right before the tap, so the differences below count the payout's animations and none
  // from earlier.
  const int animations = itemAnimations;
  ASSERT_TRUE(Tap("GainBtn"));
  EXPECT_EQ(player().suiPian_ball - fragments, Foundation::Long2(5));
  EXPECT_EQ(itemAnimations - animations, 2);
  // The mode is back to normal as soon as the tap is done, before the window has had time to
  // close.
  EXPECT_EQ(Game().m_gameModel, GameModel::pve);
  // This tap goes by the button's point with no demand that it reaches the button. It must come
  // before the one-second run, while the button's object still exists.
  harness().tapAt(harness().screenPointOf(*ObjectIn("GainBtn")));  // a second tap during the close
  Run(1.f);
  EXPECT_EQ(player().suiPian_ball - fragments, Foundation::Long2(5));
  EXPECT_EQ(itemAnimations - animations, 2);
}

TEST_F(ActivityWindowsTest, TheVideoDoublesEveryAmountOnce) {
  ads->rewardDefault = {device::AdOutcome::Twice, 0.0};
  SetRivals({"Bob"});
  StartByTap(0);
  const auto record = Record(kPermanent);
  // This is also beyond the 300 that pays ball fragments in the test above. The rows don't add up:
  // the ball count checked at the end must not change.
  record->progress = 600;  // 10 skin fragments
  const Foundation::Long2 skins = player().suiPian_skin;
  const Foundation::Long2 balls = player().suiPian_ball;
  TimeUp(kPermanent);
  EXPECT_EQ(TextOf("SuiPianText"), "+10");
  ASSERT_TRUE(Tap("VideoBtn"));
  Run(1.5f);
  // The 10 shown are paid as 20; a second payout would push the difference higher.
  EXPECT_EQ(player().suiPian_skin - skins, Foundation::Long2(20));
  EXPECT_EQ(player().suiPian_ball, balls);
  EXPECT_EQ(Game().m_gameModel, GameModel::pve);
  EXPECT_FALSE(Shown("UIGameResultWindow_Activity"));
}

TEST_F(ActivityWindowsTest, NoRewardRowAndNoRivalStillOpenPayNothingAndClose) {
  SetRivals({});
  StartByTap(1);
  ASSERT_EQ(Game().m_currentActivityConfig->id, kDated);
  // Emptied after the start and before the time is up, so the result window finds no reward row
  // for activity 2.
  ActivityConfigMgr::Instance()->activityRewards[kDated].clear();
  const Foundation::Long2 money = player().money;
  const Foundation::Long2 diamonds = player().diamond;
  TimeUp(kDated);
  EXPECT_FALSE(Visible("First")) << "no rival to show";
  EXPECT_EQ(TextOf("Progress"), "x0");
  // The gain button appears with a delay, so a tap right after TimeUp would find it hidden.
  Run(2.1f);
  ASSERT_TRUE(Tap("GainBtn"));
  Run(1.5f);
  EXPECT_EQ(player().money, money);
  EXPECT_EQ(player().diamond, diamonds);
  EXPECT_EQ(Game().m_gameModel, GameModel::pve);
}

}  // namespace
}  // namespace resulttest
