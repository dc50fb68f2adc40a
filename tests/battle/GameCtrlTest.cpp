// The game flow: the ends of a fight by case, the next level, the result window's close, the rating and
// remove-ads popups, the level-time analytics and the mode switches.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "BattleFixture.h"
#include "data/tables/Tags.h"

namespace battletest {
namespace {

// The helpers follow the order of a won fight: WinFight leaves a continuation in
// calls.levelEndContinuation, CloseLevelEnd consumes it, and after a boss level CloseResult
// answers the result window.
class GameCtrlTest : public BattleFixture {
 protected:
  // Hits the core and plays until the level-end window is up.
  void WinFight() {
    // A failed ASSERT here returns only from this helper, so the calling test goes on with its
    // next line.
    ASSERT_TRUE(Erase(WorldOf(29, 32), 2.f));
    // The win runs in slow motion, so the window appears about one real second after the hit; two
    // seconds leave room for that.
    ASSERT_TRUE(harness->runUntil([this] { return calls.levelEndContinuation != nullptr; }, 2.f));
  }
  // The level-end window is done: its continuation runs, then the star burst plays out.
  void CloseLevelEnd() {
    // The continuation is taken out and the field cleared before the call, so one stored while it
    // runs is not wiped and a later WinFight cannot mistake the old one for its own.
    auto next = std::move(calls.levelEndContinuation);
    calls.levelEndContinuation = nullptr;
    next();
    harness->runFor(1.2f);
  }
  void CloseResult() {
    BaseEventArgs close(EnumEventType::Event_Close_ResultWindow);
    EventDispatcher::Instance()->TriggerEvent(close);
    harness->runFor(0.1f);
  }
  std::filesystem::path SavePath() const {
    return std::filesystem::path(harness->dataPath()) / PlayerMgr::kFileName;
  }
  // Each burst end is traced with the player's level at that moment, which shows whether the level
  // advanced before the event went out.
  void ListenForBurstEnd() {
    EventDispatcher::Instance()->AddListener(
        EnumEventType::Event_Game_StarBoomEnd, Listener::lambda([this](BaseEventArgs&) {
          calls.trace.push_back("burstEnd " + std::to_string(Players().player().pveLv));
        }));
  }
};

TEST_F(GameCtrlTest, LevelTimeGoesInStepsOfThirtySeconds) {
  // The label is the upper end of a 30-second band and an exact boundary belongs to the next band:
  // 29.9 gives 30, but 30 gives 60. From 300 on there is one open band.
  const std::pair<float, const char*> cases[] = {{0.f, "30"},      {29.9f, "30"},   {30.f, "60"},
                                                 {270.f, "300"},   {299.9f, "300"}, {300.f, "over300"},
                                                 {1e9f, "over300"}};
  for (auto [seconds, label] : cases) EXPECT_EQ(GameCtrl::LevelTimeLabel(seconds), label) << seconds;
}

TEST_F(GameCtrlTest, AGeneralLevelEndsThroughTheWindowAndTheBurstToTheNextLevel) {
  StartLevel(3);  // pays 2 build pieces
  Players().player().pveLv = 3;
  ListenForBurstEnd();
  // Read after the start, so the later difference of 2 counts only what is paid from here on.
  const int pieces = Players().BuildPieceCount();
  // Ten seconds plus the slow motion stay inside the first band, hence the time of 30 in the event
  // below.
  harness->runFor(10.f);
  WinFight();
  EXPECT_EQ(Game().GetGameState(), GameState::next);
  EXPECT_EQ(Analytics("level_time").back(), R"(TAEventPropertie(level_time,{"time":"30","level_id":"3"}))");
  CloseLevelEnd();
  EXPECT_EQ(Players().BuildPieceCount(), pieces + 2);
  EXPECT_EQ(Players().player().pveLv, 4);
  EXPECT_EQ(std::count(calls.trace.begin(), calls.trace.end(), "burstEnd 4"), 1);
  EXPECT_EQ(Game().CurMap()->id, 4);
  EXPECT_EQ(std::count(calls.trace.begin(), calls.trace.end(), "result 3"), 0);
  RunUntilFighting();
}

TEST_F(GameCtrlTest, ABossLevelSavesOnceOpensItsResultAndAdvancesOnItsClose) {
  SetMaps({MapRow(1), MapRow(2, {{"mapType", 2}, {"bossSkillIds", "1"}, {"airPieceCount", 3}}), MapRow(3),
           MapRow(4, {{"mapType", 2}, {"bossSkillIds", "1"}})});
  StartLevel(2);
  Players().player().pveLv = 2;
  ListenForBurstEnd();
  const int pieces = Players().BuildPieceCount();
  WinFight();
  // With the old file gone, its existence after CloseLevelEnd proves a new write.
  std::filesystem::remove(SavePath());
  CloseLevelEnd();
  EXPECT_TRUE(std::filesystem::exists(SavePath())) << "saved right after the burst starts";
  EXPECT_EQ(Players().BuildPieceCount(), pieces + 3);
  EXPECT_EQ(engine::SceneObject::findWithTag(Tags::map), nullptr) << "the map went before the burst";
  ASSERT_NE(calls.result, nullptr);
  EXPECT_EQ(calls.result->lv, 2);
  EXPECT_EQ(Players().player().pveLv, 2) << "the level advances only when the result closes";
  EXPECT_TRUE(Game().ResultPending());

  // Removed again, so the last check shows that neither closing the result nor starting level 3
  // writes a save.
  std::filesystem::remove(SavePath());
  CloseResult();
  CloseResult();  // a repeated reply must not skip a level
  EXPECT_EQ(Players().player().pveLv, 3);
  // The burst end that sees level 3 comes once, although the close was sent twice.
  EXPECT_EQ(std::count(calls.trace.begin(), calls.trace.end(), "burstEnd 3"), 1);
  EXPECT_EQ(Game().CurMap()->id, 3);
  RunUntilFighting();
  EXPECT_FALSE(std::filesystem::exists(SavePath())) << "one save per boss level";
}

TEST_F(GameCtrlTest, TheTablesLastLevelPaysDiamondsShowsTheLoadingWindowAndWrapsToTheFirst) {
  StartLevel(4);
  Players().player().pveLv = 4;
  const float diamonds = Players().player().diamond.x;
  WinFight();
  CloseLevelEnd();
  EXPECT_FLOAT_EQ(Players().player().diamond.x, diamonds + 50.f);
  EXPECT_EQ(calls.result, nullptr);
  EXPECT_EQ(std::count(calls.trace.begin(), calls.trace.end(), "loading"), 1);
  // The player's level keeps counting past the four-row table; only the choice of map wraps, so
  // level 5 plays map 1.
  EXPECT_EQ(Players().player().pveLv, 5);
  EXPECT_EQ(Game().CurMap()->id, 1);
  RunUntilFighting();
}

TEST_F(GameCtrlTest, AWinInTheRivalModeRebuildsTheSameLevelWithoutTheLevelEndRoad) {
  StartLevel(1);
  Game().m_rankModelLv = 6;  // wraps to map 2, one pass through the table
  Game().m_rankModelUnlockBall = "general-3";
  EventArgsThree<GameModel, bool, std::string> rank(EnumEventType::Event_Game_ChangeModel, GameModel::rank,
                                                    false, "general-3");
  EventDispatcher::Instance()->TriggerEvent(rank);
  EXPECT_EQ(Game().m_gameModel, GameModel::rank);
  RunUntilFighting();
  // Taken after the switch, so the comparison below shows that a rival win leaves the player's own
  // progress alone.
  const int level = Players().player().pveLv;
  ASSERT_TRUE(Erase(WorldOf(29, 32), 2.f));
  // WinFight would not do here, since it waits for a continuation that must stay null in this
  // mode.
  harness->runFor(1.2f);
  EXPECT_EQ(calls.levelEndContinuation, nullptr);
  EXPECT_EQ(Game().m_gameModel, GameModel::rank);
  EXPECT_EQ(Game().CurMap()->id, 2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(Players().player().pveLv, level);
  RunUntilFighting();
}

TEST_F(GameCtrlTest, ALevelEndOutsideTheFightIsIgnored) {
  Boot();
  // Without RunUntilFighting the state is still none, so the event arrives before the fight has
  // begun.
  Game().Init(1);
  BaseEventArgs next(EnumEventType::Event_Game_Next);
  EventDispatcher::Instance()->TriggerEvent(next);
  EXPECT_EQ(Game().GetGameState(), GameState::none);
  EXPECT_EQ(calls.levelEndContinuation, nullptr);
}

TEST_F(GameCtrlTest, AModeSwitchWithoutAModeIsAnErrorAndSwitchesNothing) {
  StartLevel(1);
  // These arguments carry a mode but no won flag. The request is logged as an error and the mode
  // stays pve, yet the state afterwards is none.
  EventArgsOne<GameModel> half(EnumEventType::Event_Game_ChangeModel, GameModel::rank);
  EventDispatcher::Instance()->TriggerEvent(half);
  EXPECT_EQ(Game().m_gameModel, GameModel::pve);
  EXPECT_EQ(Game().GetGameState(), GameState::none);
  EXPECT_TRUE(engine::Log::contains("a mode switch needs a mode and a won flag", engine::LogLevel::Error));
}

// The popups after a won level; the shipped settings: rating at levels 5 and 9 on the first day,
// remove-ads at level 7 on the first day.
TEST_F(GameCtrlTest, RatingAndRemoveAdsPopupsFollowTheDayAndTheLevel) {
  struct Case {
    const char* what;
    int won;
    bool firstDay;
    // In the rows below, 5 suppresses the rating popup, while -1 and 2 let it appear.
    int pingFenNum;
    bool pingFenDay;
    bool removeAdsShown;
    const char* expected;  // "" for no popup
  };
  // Rating goes before remove-ads: at level 6 on a later day the rating shows, and remove-ads gets
  // its turn only once the rating is ruled out.
  const Case cases[] = {
      {"first day, first rating level", 5, true, -1, false, false, "rating"},
      {"first day, second rating level", 9, true, 2, false, false, "rating"},
      {"first day, second level after a rating", 9, true, 5, false, false, ""},
      {"first day, remove-ads level", 7, true, -1, false, false, "removeAds"},
      {"first day, other level", 6, true, -1, false, false, ""},
      {"first day, too early", 1, true, -1, false, false, ""},
      {"later day, not yet rated today", 6, false, -1, false, false, "rating"},
      {"later day, rated today", 6, false, -1, true, false, "removeAds"},
      {"later day, remove-ads shown", 6, false, -1, true, true, ""},
      {"later day, confirmed rating", 6, false, 5, false, false, "removeAds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework sets the fixture up once per test, so each row rebuilds it by hand; otherwise
    // flags and traces of the previous row would leak in.
    TearDown();
    SetUp();
    StartLevel(c.won);
    Player& p = Players().player();
    p.pveLv = c.won;
    p.pingFenNum = c.pingFenNum;
    p.isPingFenDay = c.pingFenDay;
    p.finishGame_daily = 1;
    p.isOpenRemoveAdsPopup = c.removeAdsShown;
    // Moving the first login three days back turns the new player's first day into a later one.
    if (!c.firstDay) p.firstLoginTime -= std::chrono::days(3);
    WinFight();
    // Cleared after the win, so only popups raised by closing the level-end window are counted.
    calls.trace.clear();
    CloseLevelEnd();
    std::vector<std::string> popups;
    for (const auto& t : calls.trace)
      if (t == "rating" || t == "removeAds") popups.push_back(t);
    // Comparing the whole list also fails on a second or repeated popup, not just on a wrong one.
    EXPECT_EQ(popups, *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
    if (std::string(c.expected) == "removeAds") {
      // Showing the popup sets the flag that keeps it away in the row where it was already shown.
      EXPECT_TRUE(p.isOpenRemoveAdsPopup);
    }
  }
}

}  // namespace
}  // namespace battletest
