// The game in a real SDL window on a virtual X display (Xvfb, started here): the window shows the frames
// the renderer draws, the battle among them, and a left click in it reaches a button as touch 0.
#include <gtest/gtest.h>

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AutoPlayTaps.h"
#include "app/BattleBoot.h"
#include "app/Scenario.h"
#include "data/player/Player.h"
#include "device/GamePlayerDouble.h"
#include "device/StoreClientDouble.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"
#include "support/ChildProcess.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "support/ScenarioHarnessHost.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

// The X libraries that SDL loads keep allocations past SDL_Quit and are unloaded with it, so the leak
// checker sees them without a module to name: this test's allocations are left out of its count (the
// game's own are checked by every other test).
// Builds without the sanitizers (a release build of every target) have no leak checker to pause.
struct LeakCheckPaused {
#if defined(__SANITIZE_ADDRESS__)
  LeakCheckPaused() {
    __lsan_disable();
  }
  ~LeakCheckPaused() {
    __lsan_enable();
  }
#endif
};

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    // -displayfd writes the display's number once the server accepts clients.
    testsupport::ChildOptions xvfb;
    xvfb.argv = {"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    server = std::make_unique<testsupport::ChildProcess>(xvfb);
    auto number = server->readLine();
    ASSERT_TRUE(number && !number->empty()) << "Xvfb did not start";
    setenv("DISPLAY", (":" + *number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    window.reset();
    game.reset();
    server.reset();
    unsetenv("DISPLAY");
  }
  // One turn of the loop as the program runs it, with the harness's time step.
  void frame() {
    window->pump();
    game->harness().step();
    renderer.render(game->engine().sceneTree(), last);
    window->present(last);
  }
  // A left click, pressed and released a frame apart, at the centre of what the path names.
  bool clickOn(const std::string& path) {
    engine::SceneObject* target = game->harness().find(path);
    if (!target) return false;
    const engine::Vector2 point = AutoPlayTaps::ScreenPointOf(*target);
    const int x = static_cast<int>(point.x * window->scale());
    const int y = static_cast<int>((1920.f - point.y) * window->scale());
    click(x, y, true);
    frame();
    click(x, y, false);
    frame();
    return true;
  }
  // Time passing with the window's events read; only the last frame is drawn (drawing is the slow part).
  void frames(int n) {
    for (int i = 1; i < n; ++i) {
      window->pump();
      game->harness().step();
    }
    frame();
  }
  bool shown(const std::string& path) {
    engine::SceneObject* object = game->harness().find(path);
    return object && object->activeInHierarchy();
  }
  // The window on top of the current page, closing ones left out.
  std::string TopWindow() {
    UIController* ui = UIController::Instance();
    UIWindow* top = ui && ui->CurrentPage() ? ui->CurrentPage()->CurrentWindow() : nullptr;
    return top && !top->IsClosing() ? top->sceneObject().name() : std::string();
  }
  void click(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = 0;
    SDL_PushEvent(&e);
  }

  [[maybe_unused]] LeakCheckPaused paused;
  std::unique_ptr<testsupport::ChildProcess> server;
  std::unique_ptr<testsupport::GameHarness> game;
  std::unique_ptr<engine::SdlBackend> window;
  engine::render::SoftwareRenderer renderer{1};
  engine::render::Frame last;
};

TEST_F(WindowTest, ShowsTheBattleAndAClickReachesAButton) {
  game = std::make_unique<testsupport::GameHarness>();
  BattleBoot::Start();
  std::string error;
  window = engine::SdlBackend::open(game->engine(), "Quarnfell test", error);
  ASSERT_TRUE(window) << error;
  // A button over the battle, top left, on a canvas of its own above everything.
  engine::SceneObject* canvasObject = engine::SceneObject::create("TestCanvas", nullptr, true);
  auto* canvas = canvasObject->addComponent<engine::Canvas>();
  canvas->setOverrideSorting(true);
  canvas->setSortingOrder(1000);
  canvasObject->addComponent<engine::UiRaycaster>();
  engine::SceneObject* buttonObject = engine::SceneObject::create("Button", &canvasObject->transform(), true);
  buttonObject->rectTransform()->setSizeDelta({200.f, 200.f});
  buttonObject->rectTransform()->setAnchoredPosition({-340.f, 760.f});
  buttonObject->addComponent<engine::Image>()->setColor(engine::Color(1.f, 0.f, 1.f, 1.f));
  int clicks = 0;
  buttonObject->addComponent<engine::Button>()->onClick.addListener([&] { ++clicks; });
  for (int i = 0; i < 20; ++i) frame();

  const engine::render::Frame shown = window->readPixels();
  ASSERT_GT(shown.width, 0);
  ASSERT_LT(shown.width, shown.height) << "a portrait window";
  // The window shows the frame scaled: points sampled across it match the frame within blending.
  int matching = 0, distinct = 0;
  engine::Color32 first = shown.at(shown.width / 2, shown.height / 2);
  for (int j = 1; j < 10; ++j)
    for (int i = 1; i < 10; ++i) {
      const int wx = shown.width * i / 10, wy = shown.height * j / 10;
      const engine::Color32 a = shown.at(wx, wy);
      const engine::Color32 b = last.at(last.width * i / 10, last.height * j / 10);
      if (std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40) ++matching;
      if (a.r != first.r || a.g != first.g || a.b != first.b) ++distinct;
    }
  EXPECT_GE(matching, 70) << "the window does not show the rendered frame";
  EXPECT_GE(distinct, 10) << "the battle is not on screen: the window is one colour";

  // Screen (200, 1720) from the bottom-left is the button's centre; in the window, from the top-left.
  const int x = static_cast<int>(200.f * window->scale()),
            y = static_cast<int>((1920.f - 1720.f) * window->scale());
  const engine::Color32 atButton = shown.at(x, y);
  EXPECT_GT(atButton.r, 200);
  EXPECT_LT(atButton.g, 60);
  click(x, y, true);
  frame();
  click(x, y, false);
  frame();
  frame();
  EXPECT_EQ(clicks, 1);
}

// The program itself in the window, its sound through SDL's file audio driver: the battle's music and
// effects reach the mix.
TEST_F(WindowTest, TheProgramsWindowSoundsDuringALevel) {
  testsupport::TempDir dir;
  testsupport::ChildOptions options;
  options.argv = {std::string(QUARNFELL_BINARY_DIR) + "/quarnfell", "--frames", "120", "--data-dir",
                  dir.file("data").string()};
  // The X and D-Bus libraries' own allocations outlive SDL (see LeakCheckPaused).
  options.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + dir.file("mix.raw").string(),
                         "ASAN_OPTIONS=detect_leaks=0"};
  options.errorFile = dir.file("stderr.txt");
  testsupport::ChildProcess program(options);
  EXPECT_TRUE(program.waitForLine("quarnfell: the window is open"));
  const testsupport::ChildExit end = program.wait();
  EXPECT_EQ(end.code, 0) << testsupport::ReadFile(dir.file("stderr.txt"));
  const std::string mix = testsupport::ReadFile(dir.file("mix.raw"));
  ASSERT_FALSE(mix.empty());
  EXPECT_NE(mix.find_first_not_of('\0'), std::string::npos) << "the mix is silent";
  EXPECT_EQ(testsupport::ReadFile(dir.file("stderr.txt")), "") << "nothing of the sound system's own";
}

// --levels in a window steps the same frames as headless, only shown: the same seed gives the same line.
TEST_F(WindowTest, TheGamePlayingItselfInTheWindowPlaysAsHeadless) {
  testsupport::TempDir dir;
  auto levelLine = [&](const std::string& data, std::vector<std::string> extra) {
    testsupport::ChildOptions options;
    options.argv = {std::string(QUARNFELL_BINARY_DIR) + "/quarnfell",
                    "--levels",
                    "1",
                    "--seed",
                    "1",
                    "--data-dir",
                    dir.file(data).string()};
    options.argv.insert(options.argv.end(), extra.begin(), extra.end());
    options.environment = {"ASAN_OPTIONS=detect_leaks=0"};
    testsupport::ChildProcess program(options);
    std::string line;
    while (auto next = program.readLine()) {
      if (next->empty()) break;
      if (next->rfind("level=", 0) == 0) line = *next;
    }
    EXPECT_EQ(program.wait().code, 0) << data;
    return line;
  };
  const std::string shown = levelLine("window", {"--speed", "200"});
  ASSERT_EQ(shown.rfind("level=1 ", 0), 0u) << shown;
  EXPECT_EQ(shown, levelLine("headless", {"--headless"}));
}

// A player's route with the mouse on the main page: each window button opens its window over the page,
// the window's close button takes it away, and a tab opens its list.
TEST_F(WindowTest, TheMouseOpensTheMainPagesWindowsAndClosesThem) {
  game = std::make_unique<testsupport::GameHarness>();
  auto guideDone = std::make_shared<GuidePlayer>();
  guideDone->guideType = GuideType::UnlockBattery_103;
  guideDone->isComplete = true;
  game->players().player().hadGuideIds.push_back(guideDone);
  game->quit();
  game->restart();
  std::string error;
  window = engine::SdlBackend::open(game->engine(), "Quarnfell test", error);
  ASSERT_TRUE(window) << error;
  frames(60);  // the page has opened and slid in
  const std::string page = "UICanvas/UIContent/UIMainPage_Skin1/";
  struct Route {
    const char* button;
    const char* window;
    const char* close;
  };
  const Route routes[] = {
      {"topRect/topButtons/settingBtn", "UISettingWindow", "Bg/CloseBtn"},
      {"topRect/topButtons/taskBtn", "UITaskWindow", "Bg/CloseBtn"},
      {"topRect/topButtons/skinBtn", "UISkinWindow", "Bg/CloseBtn"},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.window);
    const std::string opened = page + "WindowContent/" + r.window;
    ASSERT_TRUE(clickOn(page + r.button));
    frames(40);
    ASSERT_EQ(TopWindow(), r.window);
    ASSERT_TRUE(clickOn(opened + "/" + r.close));
    frames(40);
    EXPECT_EQ(TopWindow(), "");
  }
  EXPECT_FALSE(shown(page + "downRect/bottomArea/btnPanel/batteryPanel"));
  ASSERT_TRUE(clickOn(page + "downRect/bottomArea/batteryBtn"));
  frames(30);
  EXPECT_TRUE(shown(page + "downRect/bottomArea/btnPanel/batteryPanel")) << "the cannon tab's list";
}

// The scenario's host in the window: each frame reads the window's events, taps are the mouse's left
// button as SDL delivers it, and a restart opens the window again on the new run.
class WindowHost final : public testsupport::ScenarioHarnessHost {
 public:
  // Drawing is the slow part: one frame in this many is shown.
  static constexpr int kShowEvery = 600;
  // Off: taps go straight to the game's input, as on the headless host (the way to a routed step).
  bool mouse = true;

  explicit WindowHost(ScenarioDevices& devices) : ScenarioHarnessHost(devices) { OpenWindow(); }
  void Frame(float dt) override {
    window->pump();
    game->harness().step(dt);
    if (++shownAgo < kShowEvery) return;
    shownAgo = 0;
    renderer.render(game->engine().sceneTree(), last);
    window->present(last);
  }
  void Touch(engine::Vector2 point, bool down) override {
    if (!mouse) return ScenarioHost::Touch(point, down);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(point.x * window->scale());
    e.button.y = static_cast<int>((1920.f - point.y) * window->scale());
    SDL_PushEvent(&e);
  }

  std::unique_ptr<engine::SdlBackend> window;

 protected:
  void BeforeQuit() override { window.reset(); }
  void AfterBoot() override { OpenWindow(); }

 private:
  void OpenWindow() {
    std::string error;
    window = engine::SdlBackend::open(game->engine(), "Quarnfell scenario", error);
    if (!window) throw std::runtime_error("no window: " + error);
  }
  int shownAgo = 0;
  engine::render::SoftwareRenderer renderer{1};
  engine::render::Frame last;
};

constexpr std::size_t kMouseSteps = 3;

// A new player's first steps with the mouse: the guide page's steps to its end, the level-end and boss
// result windows on the way, then levels on the main page with its rows, skill bar and props.
TEST_F(WindowTest, TheScenarioPlaysWithTheMouse) {
  ScenarioDevices devices = ScenarioDevices::Make();
  auto host = std::make_unique<WindowHost>(devices);
  std::string log;
  Scenario::Options options{{}, [&](const std::string& line) {
                              log += line;
                              std::cout << line << std::flush;
                            }};
  options.steps = kMouseSteps;
  const auto results = Scenario::Run(*host, devices, options);
  for (const auto& result : results) {
    SCOPED_TRACE(result.name);
    for (const auto& failure : result.failures) ADD_FAILURE() << failure;
  }
  EXPECT_EQ(results.size(), kMouseSteps) << log;
  host.reset();
}

// Each later screen of the scenario worked with the mouse: the steps before it play with direct taps (they
// have their own mouse test above), so each route starts where a player reaches that screen.
class WindowRouteTest : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowRouteTest, TheScreenIsWorkedWithTheMouse) {
  const std::string routed = GetParam();
  ScenarioDevices devices = ScenarioDevices::Make();
  auto host = std::make_unique<WindowHost>(devices);
  std::string log;
  Scenario::Options options{{}, [&](const std::string& line) { log += line; }};
  std::size_t stepsToRun = 0;
  for (const auto& step : Scenario::Steps()) {
    ++stepsToRun;
    if (step.name == routed) break;
  }
  options.steps = stepsToRun;
  options.beforeStep = [&](const Scenario::Step& step) { host->mouse = step.name == routed; };
  const auto results = Scenario::Run(*host, devices, options);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.back().name, routed) << log;
  for (const auto& result : results) {
    SCOPED_TRACE(result.name);
    for (const auto& failure : result.failures) ADD_FAILURE() << failure;
  }
  host.reset();
}

std::string RouteName(const ::testing::TestParamInfo<const char*>& route) {
  std::string name = route.param;
  std::erase(name, '-');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowRouteTest,
                         ::testing::Values("shop", "side-windows", "activity", "vehicle-and-skin", "language",
                                           "restart-later", "rebirth"),
                         RouteName);

}  // namespace
