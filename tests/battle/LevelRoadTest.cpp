// The road of whole levels on the shipped data and screens: a scripted driver raises erase requests as
// shots would; the map, the win, the level-end window with its advertisement, the star burst, the boss
// result window and the table's end run as in the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BattleFixture.h"
#include "app/AutoPlayTaps.h"
#include "app/GameLauncher.h"
#include "app/RegisterAll.h"
#include "data/tables/FixScreen.h"
#include "data/tables/MapMgr.h"
#include "device/GamePlayerDouble.h"
#include "engine/asset/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "windows/result/UIGameResultWindow.h"
#include "windows/result/UILevelEndWindow.h"
#include "windows/result/UILoadingWindow.h"

namespace battletest {
namespace {

// The battle's screen until the main page exists: a page that holds the level-end road's windows.
class BattlePage : public UIPage {
 public:
  void InitPage(const std::any&) override {}
};

class LevelRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    std::string pattern = (fs::temp_directory_path() / "quarnfell-road-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    for (const auto& entry : fs::directory_iterator(ShippedAssets()))
      fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    fs::create_directories(root_ / "Tests");
    std::ofstream(root_ / "Tests/BattlePage.template.json")
        << R"({"format": 1, "root": {"name": "BattlePage", "layer": "UI",
              "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              "components": [{"type": "BattlePage"}]}})";
    RegisterGameComponents();  // before the boot scene loads
    static const bool registered =
        (engine::ComponentRegistry::shared().add<BattlePage, engine::Behaviour>("BattlePage"), true);
    (void)registered;
    engine::testing::HarnessOptions options;
    options.assetsRoot = root_.string();
    options.loadBootScene = true;
    harness = std::make_unique<engine::testing::EngineHarness>(options);
    java->interDefault = {device::AdOutcome::Success, 0.0};
    device::setGamePlayer(java);
    // The boot scene's launcher starts the game, and the player's level, in the first frame.
    harness->step();
    ASSERT_FALSE(GameLauncher::Failure()) << GameLauncher::Failure()->text();
    UIController::Instance()->OpenPage<BattlePage>("Tests/BattlePage");
    EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_Start,
                                             Listener::lambda([this](BaseEventArgs&) { ++starts; }));
  }
  void TearDown() override {
    harness.reset();
    device::setGamePlayer(nullptr);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  Player& player() { return PlayerMgr::Instance()->player(); }
  CellModel& Cell() { return *MapCtrl::Instance()->GetCellModel(0); }
  GameCtrl& Game() { return *GameCtrl::Instance(); }
  UIWindow* CurrentWindow() { return UIController::Instance()->CurrentPage()->CurrentWindow(); }
  // The window on top, known by its template's root name as a player knows it by its look.
  bool Shown(std::string_view window) {
    UIWindow* open = CurrentWindow();
    return open && open->sceneObject().name() == window && !open->IsClosing();
  }
  // The scene path of a window's child, for a tap on it.
  std::string PathIn(std::string_view child) {
    engine::Transform* found = CurrentWindow()->transform().find(child);
    return found ? engine::scenePath(found->sceneObject()) : std::string();
  }

  // A point over pixel (x, y) of the cell as it is turned now, `dx` pixels right of the middle.
  engine::Vector3 Over(int dx) {
    const float u = Orvane::FixScreen::unit;
    return Cell().transform().transformPoint(
        engine::Vector3((static_cast<float>(dx) + 0.5f) * u, 0.5f * u, 0.f));
  }
  bool Shot(engine::Vector3 at, float power) {
    bool landed = false;
    EraseMaskArgs args(EnumEventType::Event_Cell_EraseMask, at, power, [&landed] { landed = true; });
    EventDispatcher::Instance()->TriggerEvent(args);
    return landed;
  }
  void PlayUntilFighting() {
    ASSERT_TRUE(harness->runUntil([this] { return Game().GetGameState() == GameState::start; }, 3.f));
  }
  // A few shots away from the core, then one into it; the win's slow motion and the level-end window.
  void WinTheLevel() {
    const float before = player().money.x;
    const int half = Cell().Width() / 2;
    EXPECT_TRUE(Shot(Over(half - 40), 20.f));
    EXPECT_TRUE(Shot(Over(half - 100), 20.f));
    EXPECT_GT(player().money.x, before) << "erases pay";
    EXPECT_TRUE(Shot(Over(0), 10.f));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    ASSERT_TRUE(harness->runUntil([this] { return Shown("UILevelEndWindow"); }, 2.f));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the level-end window pauses the game";
  }
  fs::path SavePath() const { return fs::path(harness->dataPath()) / PlayerMgr::kFileName; }

  std::unique_ptr<engine::testing::EngineHarness> harness;
  std::shared_ptr<device::GamePlayerDouble> java = std::make_shared<device::GamePlayerDouble>();
  int starts = 0;

 private:
  fs::path root_;
};

TEST_F(LevelRoadTest, AGeneralLevelABossLevelAndTheTablesLastLevel) {
  // The start-up's battle step started the player's level; then a general level's road: win, window,
  // advertisement, burst, the next level.
  ASSERT_EQ(player().pveLv, 1);
  engine::SceneObject* background = engine::SceneObject::find("GameBg");
  ASSERT_NE(background, nullptr);
  const auto& bgSprite = background->getComponent<engine::SpriteRenderer>()->sprite;
  ASSERT_NE(bgSprite, nullptr);
  EXPECT_EQ(bgSprite->texture()->assetPath(), "Textures/Skin_Bg/" + Game().CurMap()->skinBg);
  PlayUntilFighting();
  EXPECT_EQ(starts, 1);
  WinTheLevel();
  ASSERT_TRUE(harness->runUntil([this] { return Game().GetGameState() == GameState::start; }, 8.f));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(java->callsTo("showTreskInterAd").size(), 1u);
  EXPECT_EQ(player().pveLv, 2);
  EXPECT_EQ(Game().CurMap()->id, 2);
  EXPECT_EQ(starts, 2) << "one start per level";

  // A boss level that is not the last: saved once, its result window, the level advances on its close.
  const int boss = 4;
  player().pveLv = boss;
  Game().Init(-1);
  PlayUntilFighting();
  WinTheLevel();
  fs::remove(SavePath());
  ASSERT_TRUE(harness->runUntil([this] { return Shown("UIGameResultWindow"); }, 6.f));
  EXPECT_TRUE(fs::exists(SavePath())) << "saved with the boss level's rewards";
  EXPECT_EQ(player().pveLv, boss);
  fs::remove(SavePath());
  // The player's gain button, shown after 2.5 s, takes the reward and closes it; a second tap closes
  // nothing more.
  int closes = 0;
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Close_ResultWindow,
                                           Listener::lambda([&closes](BaseEventArgs&) { ++closes; }));
  harness->runFor(2.6f);
  const std::string button = PathIn("Bg/GainBtn");
  ASSERT_FALSE(button.empty());
  const engine::Vector2 at = harness->screenPointOf(*harness->find(button));
  EXPECT_FALSE(harness->tap(button).swallowed);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Shown("UIGameResultWindow"));
  harness->tapAt(at);  // a double tap
  ASSERT_TRUE(harness->runUntil([this] { return Game().GetGameState() == GameState::start; }, 6.f));
  harness->runFor(3.f);
  EXPECT_EQ(closes, 1) << "one close per result";
  EXPECT_EQ(player().pveLv, boss + 1);
  EXPECT_EQ(Game().CurMap()->id, boss + 1);
  EXPECT_FALSE(fs::exists(SavePath())) << "one save for the boss level";

  // The table's last level: its diamonds, the loading window, and the next level wraps to map 1.
  const int last = MapMgr::Instance()->GetMaxId();
  player().pveLv = last;
  Game().Init(-1);
  PlayUntilFighting();
  const float diamonds = player().diamond.x;
  WinTheLevel();
  ASSERT_TRUE(harness->runUntil([this] { return Shown("UILoadingWindow"); }, 6.f));
  EXPECT_GT(player().diamond.x, diamonds);
  ASSERT_TRUE(harness->runUntil([this] { return Game().GetGameState() == GameState::start; }, 6.f));
  EXPECT_EQ(player().pveLv, last + 1);
  EXPECT_EQ(Game().CurMap()->id, 1);
}

// The autoplay meets the boss result window as a player does: a finger on its gain button, through the
// device input, once the button shows.
TEST_F(LevelRoadTest, TheAutoplaysTapOnTheBossResultButtonClosesItOnce) {
  player().pveLv = 4;
  Game().Init(-1);
  PlayUntilFighting();
  WinTheLevel();
  ASSERT_TRUE(harness->runUntil([this] { return Shown("UIGameResultWindow"); }, 6.f));
  int closes = 0;
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Close_ResultWindow,
                                           Listener::lambda([&closes](BaseEventArgs&) { ++closes; }));
  AutoPlayTaps taps;
  for (int frame = 0; frame < 400 && closes == 0; ++frame) {
    taps.EachFrame();
    harness->step();
  }
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Shown("UIGameResultWindow"));
  for (int frame = 0; frame < 6; ++frame) {
    taps.EachFrame();
    harness->step();
  }
  EXPECT_EQ(closes, 1) << "nothing more to answer";
}

}  // namespace
}  // namespace battletest
