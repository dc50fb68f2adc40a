// The game's entry point: boots the engine and runs the frame loop headless.
// `--check-data [folder]` checks a data set instead (default: the shipped assets) and exits non-zero when
// any rule is broken.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "data/DataValidator.h"
#include "data/PlayerMgr.h"
#include "platform/ConnectAdGate.h"
#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Time.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kDefaultFrames = 5 * kFramesPerSecond;

struct Options {
  int frames = kDefaultFrames;
  std::string dataDir;
  std::string assetsDir = "assets";
};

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
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// Until the launcher sequence is in place: the record is read at boot (a new player on the first run)
// and saved at quit. The configuration tables are not loaded yet, so the manager works without rows.
void bootPlayer(engine::Engine& engine) {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players) return;
  players->Configure(std::make_shared<PlayerTables>());
  players->ReadFile();
  ConnectAdGate(*players);
  engine::Handle<PlayerMgr> handle(players);
  engine.addQuitHook([handle] {
    if (PlayerMgr* live = handle.get()) live->RecordPlayer();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--check-data")
    return RunDataCheck(argc >= 3 ? argv[2] : "assets");
  auto options = parseArguments(argc, argv);
  if (!options) {
    std::fputs("usage: quarnfell [--frames N] [--data-dir DIR] [--assets-dir DIR] | --check-data [DIR]\n",
               stderr);
    return 2;
  }
  engine::EngineConfig config;
  config.dataRoot = options->dataDir;
  config.assetsRoot = options->assetsDir;
  config.loadBootScene = true;
  engine::Engine engine(std::move(config));
  bootPlayer(engine);
  if (options->frames == 0) return 0;

  int lastSecond = 0;
  engine.addPhaseHook(engine::FramePhase::Render, [&] {
    int second = static_cast<int>(std::floor(engine::Time::timeAsDouble()));
    if (second > lastSecond) {
      lastSecond = second;
      fmt::print("t={}s frame={} objects={}\n", second, engine::Time::frameCount(),
                 engine.scene().objectCount());
      std::fflush(stdout);
    }
  });
  engine.addPhaseHook(engine::FramePhase::Update, [&] {
    if (engine::Time::frameCount() >= options->frames) engine::Application::quit();
  });
  engine::HeadlessBackend backend(1.0 / kFramesPerSecond);
  engine.run(backend);
  return 0;
}
