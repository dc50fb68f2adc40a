// The game's entry point: boots the engine and runs the frame loop headless.
// `--check-data [folder]` checks a data set instead (default: the shipped assets) and exits non-zero when
// any rule is broken. A run exits non-zero, with one line saying why, when it cannot start (a broken data
// set, a save that cannot be read, a data folder in use) or when its last save could not be written.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameBoot.h"
#include "app/GameDataCheck.h"
#include "app/QuitSignals.h"
#include "core/NTPDate.h"
#include "data/player/PlayerMgr.h"
#include "data/player/PlayerSaveError.h"
#include "data/tables/TableLoadError.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/backend/Backend.h"
#include "engine/core/Handle.h"
#include "engine/save/DataFolderLock.h"
#include "engine/time/Time.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kDefaultFrames = 5 * kFramesPerSecond;

struct Options {
  int frames = kDefaultFrames;
  std::string dataDir;
  std::string assetsDir = "assets";
  std::string ntpServer;  // empty: the environment's or the build's
};

// Output may go to a closed pipe (SIGPIPE is ignored): a failed write is dropped, never fatal.
void say(std::FILE* to, const std::string& line) {
  std::fputs(line.c_str(), to);
  std::fflush(to);
}

std::optional<int> parseCount(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<Options> parseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;  // every option takes a value
    std::string_view value = argv[++i];
    if (arg == "--frames") {
      auto frames = parseCount(value);
      if (!frames) return std::nullopt;
      options.frames = *frames;
    } else if (arg == "--data-dir" && !value.empty()) {
      options.dataDir = std::string(value);
    } else if (arg == "--assets-dir" && !value.empty()) {
      options.assetsDir = std::string(value);
    } else if (arg == "--ntp-server" && !value.empty()) {
      options.ntpServer = std::string(value);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  QuitSignals::Install();
  if (argc >= 2 && std::string_view(argv[1]) == "--check-data")
    return RunDataCheck(argc >= 3 ? argv[2] : "assets");
  auto options = parseArguments(argc, argv);
  if (!options) {
    say(stderr,
        "usage: quarnfell [--frames N] [--data-dir DIR] [--assets-dir DIR] [--ntp-server HOST] | "
        "--check-data [DIR]\n");
    return 2;
  }
  if (!options->ntpServer.empty()) Foundation::NTPDate::settings().server = options->ntpServer;
  // Before anything can write there: a second copy of the game on this folder would race our saves.
  std::string lockError;
  const auto lock = engine::DataFolderLock::acquire(
      options->dataDir.empty() ? engine::defaultPersistentDataPath() : options->dataDir, lockError);
  if (!lock) {
    say(stderr, fmt::format("quarnfell: cannot start: {}\n", lockError));
    return 1;
  }
  engine::EngineConfig config;
  config.dataRoot = lock->folder().string();
  config.assetsRoot = options->assetsDir;
  config.loadBootScene = true;
  engine::Engine engine(std::move(config));
  QuitSignals::Connect(engine);
  try {
    GameBoot::Run(engine);
  } catch (const TableLoadError& error) {
    say(stderr, fmt::format("quarnfell: cannot start: {}\n", error.what()));
    return 1;
  } catch (const PlayerSaveError& error) {
    say(stderr, fmt::format("quarnfell: cannot start: {}\n", error.what()));
    return 1;
  }
  // Read at quit, after the quit save and before the teardown destroys the manager.
  std::string unsaved;
  engine::Handle<PlayerMgr> players(PlayerMgr::Instance());
  engine.addQuitHook([&] {
    if (PlayerMgr* live = players.get()) unsaved = live->LastSaveError();
  });

  if (options->frames > 0) {
    int lastSecond = 0;
    engine.addPhaseHook(engine::FramePhase::Render, [&] {
      int second = static_cast<int>(std::floor(engine::Time::timeAsDouble()));
      if (second > lastSecond) {
        lastSecond = second;
        say(stdout, fmt::format("t={}s frame={} objects={}\n", second, engine::Time::frameCount(),
                                engine.sceneTree().objectCount()));
      }
    });
    engine.addPhaseHook(engine::FramePhase::Update, [&] {
      if (engine::Time::frameCount() >= options->frames) engine::Application::quit();
    });
    engine::HeadlessBackend backend(1.0 / kFramesPerSecond);
    engine.run(backend);
  }
  engine.teardown();
  if (!unsaved.empty()) {
    say(stderr, fmt::format("quarnfell: the game could not be saved: {}\n", unsaved));
    return 1;
  }
  return 0;
}
