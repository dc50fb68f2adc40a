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

#include "app/BattleBoot.h"
#include "app/GameBoot.h"
#include "app/GameDataCheck.h"
#include "data/tables/TableLoadError.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/backend/Backend.h"
#include "engine/time/Time.h"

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
  try {
    GameBoot::Run(engine);
    BattleBoot::Start();
  } catch (const TableLoadError& error) {
    fmt::print(stderr, "quarnfell: cannot start: {}\n", error.what());
    return 1;
  }
  if (options->frames == 0) return 0;

  int lastSecond = 0;
  engine.addPhaseHook(engine::FramePhase::Render, [&] {
    int second = static_cast<int>(std::floor(engine::Time::timeAsDouble()));
    if (second > lastSecond) {
      lastSecond = second;
      fmt::print("t={}s frame={} objects={}\n", second, engine::Time::frameCount(),
                 engine.sceneTree().objectCount());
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
