// The launcher as the program runs it: the first screen a player meets after each kind of absence, the
// seventeen start-up steps from what each leaves behind, a start stopped by a broken table, the back key
// on real time, and the online-time segments of pause and quit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <locale>
#include <memory>
#include <string>

#include "app/GameLauncher.h"
#include "battle/flow/GameCtrl.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/ConfigTables.h"
#include "data/tables/TableLoadError.h"
#include "device/GamePlayerDouble.h"
#include "device/NotificationServiceDouble.h"
#include "device/StoreClientDouble.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/shared/UIFxCtrl.h"
#include "platform/CountDownCtrl.h"
#include "platform/IAPCtrl.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "ui/UIWindow.h"
#include "windows/offline/UIOfflineWindow.h"
#include "windows/popups/UINetworkWindow.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

// Every start is set to this one instant, so an absence is simply the time added to it and no
// result depends on the day the tests run.
constexpr auto kStart = std::chrono::sys_days(std::chrono::year(2024) / 3 / 4) + 9h;

// Holds at most one running engine for the tests below. A test that starts several resets `game`
// between them, and what must outlast a run is read from the save file.
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override {
    // The engine goes before the log is reset, so anything it logs while closing is wiped too and
    // cannot reach the next test.
    game.reset();
    engine::Log::resetForTests();
  }

  // Overwrites any utcStart the caller gave. The new harness is built before the assignment frees
  // the old one, so `game` must be empty on entry or two engines overlap. If the start throws,
  // `game` keeps its former value.
  GameHarness& Start(GameHarnessOptions options = {}) {
    options.engine.utcStart = kStart;
    game = std::make_unique<GameHarness>(std::move(options));
    return *game;
  }
  Player& player() { return game->players().player(); }
  // Reads the file on disk, not the player in memory, so it shows only what a pause or quit has
  // written. The loaded value is dereferenced unchecked: a save must exist by then.
  engine::SaveFile::Json Saved() const {
    engine::SaveFile save(game->savePath(), PlayerMgr::SaveSettings());
    EXPECT_EQ(save.status(), engine::SaveStatus::Ok);
    return *save.load(PlayerMgr::kKey);
  }
  // Changes only the player in memory. Call it before quit(), which writes the record for the next
  // start to read.
  static void CompleteGuideStep103(Player& p) {
    auto step = std::make_shared<GuidePlayer>();
    step->guideType = GuideType::UnlockBattery_103;
    step->isComplete = true;
    p.hadGuideIds.push_back(step);
  }

  // Active objects of that name on the screen, as a template's root names what it shows.
  int Shown(std::string_view name) {
    int count = 0;
    // A lambda cannot name itself, so the walk goes through a std::function captured by reference.
    // Children of inactive nodes are visited as well, but activeInHierarchy keeps them out of the
    // count.
    std::function<void(engine::Transform&)> visit = [&](engine::Transform& node) {
      if (node.sceneObject().activeInHierarchy() && node.name() == name) ++count;
      for (engine::Transform* child : node.children()) visit(*child);
    };
    for (engine::Transform* root : game->engine().sceneTree().roots()) visit(*root);
    return count;
  }

  std::unique_ptr<GameHarness> game;
};

// What the player meets first after each kind of absence (the shipped offline minimum is 300 s).
TEST_F(LauncherTest, OpensTheFirstScreenThatTheGuideAndTheAbsenceCallFor) {
  struct Case {
    const char* name;
    bool returning;
    bool step103Done;
    std::chrono::seconds away;
    bool mainPage;
    bool offlineWindow;
  };
  // 300 s and 299 s sit on either side of the minimum and show that the minimum itself counts. The
  // last row shows that step 103 decides before the absence does: even a day away opens no offline
  // window without it. A new player's `away` is not used.
  const Case cases[] = {
      {"new player", false, false, 0s, false, false},
      {"step 103 done, away the minimum", true, true, 300s, true, true},
      {"step 103 done, away a moment less", true, true, 299s, true, false},
      {"step 103 not done, away a day", true, false, 24h, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    if (c.returning) {
      if (c.step103Done) CompleteGuideStep103(player());
      game->quit();
      // The clock is moved in the harness's own options and the same harness restarted, because
      // Start() would put kStart back. For the second row the game reopens at kStart + 300 s.
      game->options().engine.utcStart = kStart + c.away;
      game->restart();
    }
    UIController* ui = UIController::getInstance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->CurrentPage(), nullptr);
    EXPECT_EQ(ui->CurrentPage()->sceneObject().name(),
              c.mainPage ? "UIMainPage_Skin1" : "UIMainPageGuide_Skin1");
    UIWindow* window = ui->CurrentPage()->CurrentWindow();
    EXPECT_EQ(window ? window->sceneObject().name() : "", c.offlineWindow ? "UIOfflineWindow" : "");
    // Counts over the whole scene, since CurrentWindow() names one window and would not reveal a
    // second copy.
    EXPECT_EQ(Shown("UIOfflineWindow"), c.offlineWindow ? 1 : 0) << "opened once at most";
    game.reset();
  }
}

// The number after a check is the step whose trace it looks for. Steps 8, 11, 15 and 16 have no
// numbered check and rest on the completed count alone.
TEST_F(LauncherTest, RunsTheSeventeenStepsInOrder) {
  // The test keeps its own shared pointers to the doubles, so their recorded calls can still be
  // read after the options are moved into the harness.
  auto java = std::make_shared<device::GamePlayerDouble>();
  auto store = std::make_shared<device::StoreClientDouble>();
  auto notices = std::make_shared<device::NotificationServiceDouble>();
  GameHarnessOptions options;
  options.platform = java;
  options.store = store;
  options.notifications = notices;
  Start(std::move(options));

  EXPECT_EQ(GameLauncher::CompletedSteps(), GameLauncher::kStepCount);
  EXPECT_FALSE(GameLauncher::Failure());
  EXPECT_EQ(std::locale().name(), "C");  // 1
  EXPECT_FALSE(engine::Log::enabled());  // 2
  const auto calls = java->texts();      // 3, and the A/B answer asked after it
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().rfind("initTreskSDK(", 0), 0u) << calls.front();
  EXPECT_TRUE(engine::Screen::keptAwake());                                 // 4
  EXPECT_NE(PelkFramework::AudioCtrl::Instance()->singleAudio(), nullptr);  // 5
  EXPECT_FALSE(LanguageCtrl::Instance()->GetLanguageById(255).empty());     // 6
  EXPECT_FALSE(IAPProductMgr::Instance()->IAPProductConfigs().empty());     // 7
  EXPECT_TRUE(game->players().IsNewPlayer());                               // 9
  EXPECT_FALSE(player().allBallDecks.empty());                              // 10
  EXPECT_NE(UIFxCtrl::Instance()->fxRoot(), nullptr);                       // 12
  EXPECT_EQ(store->calls().front(), "connect");
  EXPECT_EQ(CountDownCtrl::Instance()->CountDownTimeStr(), "24:00:00");
  EXPECT_NE(UIController::getInstance()->CurrentPage(), nullptr);  // 13
  ASSERT_NE(GameCtrl::Instance()->CurMap(), nullptr);              // 14
  EXPECT_EQ(GameCtrl::Instance()->CurMap()->id, player().pveLv);
  EXPECT_EQ(notices->scheduled().size(), 2u);  // 17
  // The log is off, yet every line is kept for the record.
  EXPECT_TRUE(engine::Log::contains("IAP InitializeIAP", engine::LogLevel::Info));

  game->harness().steps(3);
  EXPECT_TRUE(IAPCtrl::Instance()->Initialized()) << "the store answered after the start-up";
}

TEST_F(LauncherTest, ABrokenTableStopsTheStartAtStepSevenAndSavesNothing) {
  testsupport::TempDir assets;
  // The tables are broken in a copy, so the shipped assets stay whole for the other tests.
  fs::copy(fs::path(QUARNFELL_SOURCE_DIR) / "assets", assets.path(), fs::copy_options::recursive);
  for (const char* table : {"JsonData/Map.json", "JsonData/BTest_Map.json"})
    testsupport::WriteFile(assets.file(table), "[{\"id\": ");
  auto store = std::make_shared<device::StoreClientDouble>();
  auto notices = std::make_shared<device::NotificationServiceDouble>();
  // The test owns the data folder because the failed start leaves no harness to ask for a save
  // path, and the folder must still exist when it is searched for a save.
  testsupport::TempDir data;
  GameHarnessOptions options;
  options.engine.assetsRoot = assets.path().string();
  options.engine.dataPath = data.path().string();
  options.store = store;
  options.notifications = notices;
  // The throw comes out of the harness's constructor, so `game` stays null. The checks below
  // therefore use static state, the doubles and the folder, never player() or Saved().
  EXPECT_THROW(Start(std::move(options)), TableLoadError);

  const auto& failure = GameLauncher::Failure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->step, 7);
  EXPECT_EQ(failure->name, "configuration tables");
  EXPECT_EQ(GameLauncher::CompletedSteps(), 6);
  EXPECT_TRUE(
      engine::Log::contains("start-up stopped at step 7 (configuration tables)", engine::LogLevel::Error));
  EXPECT_FALSE(fs::exists(data.file(PlayerMgr::kFileName)));
  EXPECT_TRUE(store->calls().empty());
  // Notifications are scheduled at step 17, so an empty list shows that the start did not run on
  // past the failure.
  EXPECT_TRUE(notices->calls().empty());
  EXPECT_EQ(engine::SceneObject::find("GameCtrl"), nullptr) << "no level started";
}

// Presses at times a float holds exactly: frames of 1/16 s. The screen controller answers the back key
// too (it quits on a second press within 1 s when no window is open), so popups stay open for it to
// close, one per press, and only the launcher's rule can quit.
class BackKeyTest : public LauncherTest {
 protected:
  // A sixteenth is a power of two, so adding frames up brings no rounding error that could push a
  // press across the limit.
  static constexpr float kFrame = 1.f / 16.f;
  GameHarness& StartWithExactFrames() {
    GameHarnessOptions options;
    options.engine.dt = kFrame;
    Start(std::move(options));
    // Each test here presses at most twice on one engine, so at least two of the four popups are
    // still open at the last press.
    for (int i = 0; i < 4; ++i)
      UIController::Instance()->OpenPopup<UINetworkWindow>(UIPrefabPath::UI_NetworkWindow);
    return *game;
  }
  // Runs until the real time reaches `at`, then presses: the key is down in the frame after.
  void PressAt(float at) {
    // For `at` = 2 the loop stops at 1.9375 s, and the next frame, at 2 s, sees the key. A time
    // already past runs no extra frames.
    auto& h = game->harness();
    while (engine::Time::realtimeSinceStartup() + kFrame < at) h.step();
    h.pressBack();
  }
};

TEST_F(BackKeyTest, TwoPressesQuitOnlyWhenLessThanSevenTenthsApart) {
  struct Case {
    float gap;
    bool quits;
  };
  // The limit falls between 11 frames (0.6875 s) and 12 (0.75 s), the closest gaps these frames
  // allow on either side of it. The presses come at 2 s and 2.6875 s, then at 2 s and 2.75 s.
  for (const Case c : {Case{0.6875f, true}, Case{0.75f, false}, Case{1.5f, false}}) {
    SCOPED_TRACE(c.gap);
    StartWithExactFrames();
    PressAt(2.f);
    ASSERT_FALSE(game->harness().quitRequested());
    PressAt(2.f + c.gap);
    EXPECT_EQ(game->harness().quitRequested(), c.quits);
    game.reset();
  }
}

// One press at 0.5 s acts like the second of a pair whose first came at time zero.
TEST_F(BackKeyTest, APressInTheFirstSevenTenthsQuitsAtOnceEvenWhilePaused) {
  StartWithExactFrames();
  engine::Time::setTimeScale(0.f);
  PressAt(0.5f);
  EXPECT_TRUE(game->harness().quitRequested());
}

TEST_F(BackKeyTest, WorksOnRealTimeWhileTheGameIsPaused) {
  StartWithExactFrames();
  engine::Time::setTimeScale(0.f);
  PressAt(3.f);
  // This is the check that tells the clocks apart: scaled time stands still near zero, so a rule
  // reading it would already quit at this first press. The second comes 0.5 s later, inside the
  // limit.
  EXPECT_FALSE(game->harness().quitRequested());
  PressAt(3.5f);
  EXPECT_TRUE(game->harness().quitRequested());
}

class SegmentTest : public LauncherTest {
 protected:
  int OnlineToday() { return player().onlineTime_daily; }
};

// Each segment is cut to whole seconds by itself: 10.5 s adds 10 and 5.5 s adds 5, giving 15,
// where the uncut sum would be 16. Counting from the first start again at the second pause would
// give more still.
TEST_F(SegmentTest, PauseResumePauseCountsEachSegmentOnceAndAResumeNeitherCountsNorSaves) {
  Start();
  game->harness().runFor(10.5f);
  game->engine().setPaused(true);
  EXPECT_EQ(OnlineToday(), 10);
  EXPECT_EQ(Saved()["onlineTime_daily"], 10);
  // The whole file is compared, so a resume that rewrote any field would show, not just one that
  // changed the online time.
  const std::string saved = testsupport::ReadFile(game->savePath());

  game->engine().setPaused(false);
  EXPECT_EQ(OnlineToday(), 10);
  EXPECT_EQ(testsupport::ReadFile(game->savePath()), saved) << "a resume writes nothing";

  game->harness().runFor(5.5f);
  game->engine().setPaused(true);
  EXPECT_EQ(OnlineToday(), 15);
  EXPECT_EQ(player().onlineTime_ach, 15);
}

TEST_F(SegmentTest, ABackKeyQuitThenTheEnginesQuitCountTheSegmentOnce) {
  GameHarnessOptions options;
  options.engine.dt = 1.f / 16.f;
  Start(std::move(options));
  game->harness().runFor(20.f);
  game->harness().pressBack();
  game->harness().pressBack();
  ASSERT_TRUE(game->harness().quitRequested());
  game->harness().step();  // the engine's own quit, with its quit notification
  ASSERT_TRUE(game->engine().finished());
  const int counted = Saved()["onlineTime_daily"];
  // Counting the segment at both quits would give about 40. The extra second leaves room for the
  // frames of the two presses.
  EXPECT_GE(counted, 20);
  EXPECT_LE(counted, 21);
}

// As when the network clock corrects itself backwards after the segment began.
TEST_F(SegmentTest, ASegmentThatStartsInTheFutureAddsNothing) {
  Start();
  game->harness().runFor(5.f);
  // loginTime is where the segment begins, so its length comes out near minus 3600 s. The total
  // must stay at 0 rather than fall, and the 5 s already played are not counted either.
  player().loginTime = game->players().Now() + 1h;
  game->engine().setPaused(true);
  EXPECT_EQ(OnlineToday(), 0);
  EXPECT_EQ(player().onlineTime_ach, 0);
}

}  // namespace
