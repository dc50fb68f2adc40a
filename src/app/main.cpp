// The game's entry point: boots the engine and runs the frame loop headless, or checks a data set. A run
// exits non-zero, with one line saying why, when it cannot start (a broken data set, a save that cannot be
// read, a data folder in use) or when its last save could not be written.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AssetsFolder.h"
#include "app/AutoPlay.h"
#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "app/GameDataCheck.h"
#include "app/GameLauncher.h"
#include "app/QuitSignals.h"
#include "app/RegisterAll.h"
#include "app/ScenarioProgram.h"
#include "app/ScreenshotRun.h"
#include "app/SteppedWindow.h"
#include "app/WritableFolder.h"
#include "app/tour/ScreenTour.h"
#include "app/tour/TourStops.h"
#include "core/NTPDate.h"
#include "data/player/PlayerMgr.h"
#include "device/DesktopGamePlayer.h"
#include "device/GamePlayer.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/backend/Backend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Handle.h"
#include "engine/core/ScopedHook.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/save/DataFolderLock.h"
#include "engine/time/Time.h"

namespace {

constexpr int kFramesPerSecond = 60;

// Output may go to a closed pipe (SIGPIPE is ignored): a failed write is dropped, never fatal.
void Say(std::FILE* to, const std::string& line) {
  std::fputs(line.c_str(), to);
  std::fflush(to);
}

// One line per second of game time, and the quit after the frames asked for.
void RunHeadless(engine::Engine& engine, int frames) {
  int lastSecond = 0;
  auto statusLines = engine.addPhaseHook(engine::FramePhase::Render, [&] {
    int second = static_cast<int>(std::floor(engine::Time::timeAsDouble()));
    if (second > lastSecond) {
      lastSecond = second;
      Say(stdout, fmt::format("t={}s frame={} objects={}\n", second, engine::Time::frameCount(),
                              engine.sceneTree().objectCount()));
    }
  });
  auto frameLimit = engine.addPhaseHook(engine::FramePhase::Update, [&] {
    if (engine::Time::frameCount() >= frames) engine::Application::quit();
  });
  engine::HeadlessBackend backend(1.0 / kFramesPerSecond);
  engine.run(backend);
}

bool DisplayThere() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

// Levels one after another until the autoplay has its lines, in a window when one can open (stepping the
// same frames as headless), else headless; a quit signal or closing the window ends it sooner, saving. The
// error of a level that cannot start, or empty.
std::string RunLevels(engine::Engine& engine, const CommandLine& line) {
  AutoPlay play(engine, line.levels, [](const std::string& text) { Say(stdout, text); });
  std::unique_ptr<engine::SdlBackend> window;
  if (!line.headless && DisplayThere()) {
    std::string error;
    window = engine::SdlBackend::open(engine, "Quarnfell", error);
    if (!window) Say(stderr, fmt::format("quarnfell: no window ({}); running headless\n", error));
  }
  if (window) {
    SteppedWindow stepped(*window, line.speed);
    engine::render::SoftwareRenderer renderer;
    engine.run(stepped, &renderer);
    return play.Error();
  }
  engine::HeadlessBackend backend(1.0 / kFramesPerSecond);
  engine.run(backend);
  return play.Error();
}

// The game in a desktop window when a display is there; false (and one line why) when it runs headless.
bool TryWindow(engine::Engine& engine, const CommandLine& line) {
  if (line.headless || !DisplayThere()) return false;
  std::string error;
  auto window = engine::SdlBackend::open(engine, "Quarnfell", error);
  if (!window) {
    Say(stderr, fmt::format("quarnfell: no window ({}); running headless\n", error));
    return false;
  }
  Say(stdout, "quarnfell: the window is open; close it or press Escape to go back\n");
  std::optional<engine::ScopedHook> frameLimit;
  if (line.framesGiven)
    frameLimit.emplace(engine.addPhaseHook(engine::FramePhase::Update, [&] {
      if (engine::Time::frameCount() >= line.frames) engine::Application::quit();
    }));
  engine::render::SoftwareRenderer renderer;
  engine.run(*window, &renderer);
  return true;
}

// Each stop starts the game on a folder of its own, so the player's data folder is never touched.
int RunScreenTour(const CommandLine& line, const std::filesystem::path& assets) {
  if (!line.ntpServer.empty()) Foundation::NTPDate::settings().server = line.ntpServer;
  GameLauncher::SetProgramOptions(
      {line.showLog, [](const std::string& notice) { Say(stderr, fmt::format("quarnfell: {}\n", notice)); }});
  ScreenTourOptions options{line.tourDir, assets, line.tourStop,
                            [](const std::string& text) { Say(stdout, text); }};
  std::string error;
  if (!ScreenTourRun::Run(EveryTourStop(), options, error)) {
    Say(stderr, fmt::format("quarnfell: screen tour: {}\n", error));
    return 1;
  }
  return 0;
}

// The scenario boots and restarts its own game on the locked folder.
int RunScenario(const CommandLine& line, const std::filesystem::path& assets,
                const std::filesystem::path& folder) {
  if (const std::string problem = ScenarioProgram::FolderProblem(folder); !problem.empty()) {
    Say(stderr, fmt::format("quarnfell: cannot start: {}\n", problem));
    return 1;
  }
  ScenarioProgramOptions options{folder, assets, line.screenshotsDir, !line.headless && DisplayThere(),
                                 [](const std::string& text) { Say(stdout, text); }};
  return ScenarioProgram::Run(options);
}

}  // namespace

int main(int argc, char** argv) {
  QuitSignals::Install();
  std::string refusal;
  auto line = CommandLine::Parse(argc, argv, refusal);
  if (!line) {
    Say(stderr, fmt::format("quarnfell: {}\nquarnfell: 'quarnfell --help' lists the options\n", refusal));
    return 2;
  }
  if (line->mode == CommandLine::Mode::Help) {
    Say(stdout, kUsage);
    return 0;
  }
  if (line->mode == CommandLine::Mode::CheckData && !line->checkDir.empty())
    return RunDataCheck(line->checkDir, line->showLog);
  std::error_code ignored;
  if (!line->assetsDir.empty() && !std::filesystem::is_directory(line->assetsDir, ignored)) {
    Say(stderr, fmt::format("quarnfell: --assets-dir {}: the folder does not exist\n"
                            "quarnfell: 'quarnfell --help' lists the options\n",
                            line->assetsDir));
    return 2;
  }
  const std::filesystem::path assets = FindAssets(line->assetsDir);
  if (assets.empty()) {
    Say(stderr, fmt::format("quarnfell: no assets in {}; give the folder with --assets-dir DIR\n",
                            AssetsSearchText()));
    return 1;
  }
  if (line->mode == CommandLine::Mode::CheckData) return RunDataCheck(assets, line->showLog);
  if (!line->tourDir.empty()) return RunScreenTour(*line, assets);

  if (!line->ntpServer.empty()) Foundation::NTPDate::settings().server = line->ntpServer;
  // Before anything can write there: a second copy of the game on this folder would race our saves.
  std::string lockError;
  const std::filesystem::path dataFolder = !line->dataDir.empty() ? std::filesystem::path(line->dataDir)
                                           : line->scenario
                                               ? ScenarioProgram::FreshDataFolder()
                                               : std::filesystem::path(engine::defaultPersistentDataPath());
  const auto lock = engine::DataFolderLock::acquire(dataFolder, lockError);
  if (!lock) {
    Say(stderr, fmt::format("quarnfell: cannot start: {}\n", lockError));
    return 1;
  }
  if (const std::string problem = WritableFolderProblem(lock->folder()); !problem.empty()) {
    Say(stderr, fmt::format("quarnfell: cannot start: {}\n", problem));
    return 1;
  }
  GameLauncher::SetProgramOptions({line->showLog, [](const std::string& notice) {
                                     Say(stderr, fmt::format("quarnfell: {}\n", notice));
                                   }});
  if (line->scenario) return RunScenario(*line, assets, lock->folder());
  // Before the boot scene is built: its launcher object names the launcher's type.
  RegisterGameComponents();
  engine::EngineConfig config;
  config.dataRoot = lock->folder().string();
  config.assetsRoot = assets.string();
  config.loadBootScene = true;
  config.randomSeed = line->seed;
  // A run that plays itself goes faster than real time; its cooldowns on the network clock follow the
  // frames, as a player's would follow their play.
  if (line->levels > 0) config.clock = std::make_shared<FrameClockSource>(SavedLeaveTime(lock->folder()));
  engine::Engine engine(std::move(config));
  const std::string bootSceneError = engine.scenes().lastLoadError();
  // The desktop platform's A/B answer decides which tables the game reads.
  device::DesktopGamePlayerOptions platform;
  platform.abTest = line->tableGroup == 'A';
  device::setGamePlayer(std::make_shared<device::DesktopGamePlayer>(platform));
  const engine::ScopedHook quitSignals = QuitSignals::Connect(engine);
  // Read at quit, after the launcher's quit save and before the teardown destroys the manager; a start
  // that never made the manager has nothing to report.
  std::string unsaved;
  const engine::ScopedHook lastSaveAtQuit = engine.addQuitHook([&] {
    if (GameLauncher::CompletedSteps() < GameLauncher::kReadSaveStep) return;
    if (PlayerMgr* players = PlayerMgr::Instance()) unsaved = players->LastSaveError();
  });
  // The launcher starts the game in the first frame.
  std::string levelError;
  if (!line->screenshotsDir.empty()) {
    std::string shotError;
    ScreenshotRunOptions shots{
        line->screenshotsDir, line->everySeconds,       line->frames,
        line->levels,         line->replaceScreenshots, [](const std::string& text) { Say(stdout, text); }};
    if (!ScreenshotRun::Run(engine, shots, shotError)) {
      engine.teardown();
      Say(stderr, fmt::format("quarnfell: screenshots: {}\n", shotError));
      return 1;
    }
  } else if (line->levels > 0) {
    levelError = RunLevels(engine, *line);
  } else if (!TryWindow(engine, *line)) {
    RunHeadless(engine, std::max(line->frames, 1));
  }
  engine.teardown();
  if (const auto& failure = GameLauncher::Failure()) {
    Say(stderr, fmt::format("quarnfell: cannot start: {}\n", failure->text()));
    return 1;
  }
  if (GameLauncher::CompletedSteps() == 0) {
    Say(stderr,
        bootSceneError.empty()
            ? fmt::format("quarnfell: cannot start: the boot scene in {} has no launcher\n", assets.string())
            : fmt::format("quarnfell: cannot start: the boot scene in {} does not load: {}\n",
                          assets.string(), bootSceneError));
    return 1;
  }
  if (!levelError.empty()) {
    Say(stderr, fmt::format("quarnfell: {}\n", levelError));
    return 1;
  }
  if (!unsaved.empty()) {
    Say(stderr, fmt::format("quarnfell: the game could not be saved: {}\n", unsaved));
    return 1;
  }
  return 0;
}
