// The game's entry point: boots the engine and runs the frame loop headless, or checks a data set. A run
// exits non-zero, with one line saying why, when it cannot start (a broken data set, a save that cannot be
// read, a data folder in use) or when its last save could not be written.
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AssetsFolder.h"
#include "app/BattleBoot.h"
#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/GameDataCheck.h"
#include "app/QuitSignals.h"
#include "app/ScreenshotRun.h"
#include "core/NTPDate.h"
#include "data/player/PlayerMgr.h"
#include "data/player/PlayerSaveError.h"
#include "data/tables/TableLoadError.h"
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

// The game in a desktop window when a display is there; false (and one line why) when it runs headless.
bool TryWindow(engine::Engine& engine, const CommandLine& line) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (line.headless || ((!display || !*display) && (!wayland || !*wayland))) return false;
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

}  // namespace

int main(int argc, char** argv) {
  QuitSignals::Install();
  auto line = CommandLine::Parse(argc, argv);
  if (!line) {
    Say(stderr, kUsage);
    return 2;
  }
  if (line->mode == CommandLine::Mode::Help) {
    Say(stdout, kUsage);
    return 0;
  }
  if (line->mode == CommandLine::Mode::CheckData && !line->checkDir.empty())
    return RunDataCheck(line->checkDir);
  const std::filesystem::path assets = FindAssets(line->assetsDir);
  if (assets.empty()) {
    Say(stderr, fmt::format("quarnfell: no assets in {}; give the folder with --assets-dir DIR\n",
                            AssetsSearchText()));
    return 1;
  }
  if (line->mode == CommandLine::Mode::CheckData) return RunDataCheck(assets);

  if (!line->ntpServer.empty()) Foundation::NTPDate::settings().server = line->ntpServer;
  // Before anything can write there: a second copy of the game on this folder would race our saves.
  std::string lockError;
  const auto lock = engine::DataFolderLock::acquire(
      line->dataDir.empty() ? engine::defaultPersistentDataPath() : line->dataDir, lockError);
  if (!lock) {
    Say(stderr, fmt::format("quarnfell: cannot start: {}\n", lockError));
    return 1;
  }
  engine::EngineConfig config;
  config.dataRoot = lock->folder().string();
  config.assetsRoot = assets.string();
  config.loadBootScene = true;
  engine::Engine engine(std::move(config));
  const engine::ScopedHook quitSignals = QuitSignals::Connect(engine);
  try {
    GameBoot::Run(engine);
    BattleBoot::Start();
  } catch (const TableLoadError& error) {
    Say(stderr, fmt::format("quarnfell: cannot start: {}\n", error.what()));
    return 1;
  } catch (const PlayerSaveError& error) {
    Say(stderr, fmt::format("quarnfell: cannot start: {}\n", error.what()));
    return 1;
  }
  // Read at quit, after the quit save and before the teardown destroys the manager.
  std::string unsaved;
  engine::Handle<PlayerMgr> players(PlayerMgr::Instance());
  const engine::ScopedHook lastSaveAtQuit = engine.addQuitHook([&] {
    if (PlayerMgr* live = players.get()) unsaved = live->LastSaveError();
  });
  if (!line->screenshotsDir.empty()) {
    std::string shotError;
    ScreenshotRunOptions shots{line->screenshotsDir, line->everySeconds, line->frames, line->levels};
    if (!ScreenshotRun::Run(engine, shots, shotError)) {
      engine.teardown();
      Say(stderr, fmt::format("quarnfell: screenshots: {}\n", shotError));
      return 1;
    }
  } else if (!TryWindow(engine, *line) && line->frames > 0) {
    RunHeadless(engine, line->frames);
  }
  engine.teardown();
  if (!unsaved.empty()) {
    Say(stderr, fmt::format("quarnfell: the game could not be saved: {}\n", unsaved));
    return 1;
  }
  return 0;
}
