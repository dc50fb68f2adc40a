// The game's entry point: boots the engine and runs the frame loop headless, or checks a data set.
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/AssetsFolder.h"
#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/GameDataCheck.h"
#include "data/tables/TableLoadError.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/backend/Backend.h"
#include "engine/time/Time.h"

namespace {

constexpr int kFramesPerSecond = 60;

// One line per second of game time, and the quit after the frames asked for.
void RunHeadless(engine::Engine& engine, int frames) {
  int lastSecond = 0;
  auto statusLines = engine.addPhaseHook(engine::FramePhase::Render, [&] {
    int second = static_cast<int>(std::floor(engine::Time::timeAsDouble()));
    if (second > lastSecond) {
      lastSecond = second;
      fmt::print("t={}s frame={} objects={}\n", second, engine::Time::frameCount(),
                 engine.sceneTree().objectCount());
      std::fflush(stdout);
    }
  });
  auto frameLimit = engine.addPhaseHook(engine::FramePhase::Update, [&] {
    if (engine::Time::frameCount() >= frames) engine::Application::quit();
  });
  engine::HeadlessBackend backend(1.0 / kFramesPerSecond);
  engine.run(backend);
}

}  // namespace

int main(int argc, char** argv) {
  auto line = CommandLine::Parse(argc, argv);
  if (!line) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (line->mode == CommandLine::Mode::Help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (line->mode == CommandLine::Mode::CheckData && !line->checkDir.empty())
    return RunDataCheck(line->checkDir);
  const std::filesystem::path assets = FindAssets(line->assetsDir);
  if (assets.empty()) {
    fmt::print(stderr, "quarnfell: no assets in {}; give the folder with --assets-dir DIR\n",
               AssetsSearchText());
    return 1;
  }
  if (line->mode == CommandLine::Mode::CheckData) return RunDataCheck(assets);

  engine::EngineConfig config;
  config.dataRoot = line->dataDir;
  config.assetsRoot = assets.string();
  config.loadBootScene = true;
  engine::Engine engine(std::move(config));
  try {
    GameBoot::Run(engine);
  } catch (const TableLoadError& error) {
    fmt::print(stderr, "quarnfell: cannot start: {}\n", error.what());
    return 1;
  }
  if (line->frames > 0) RunHeadless(engine, line->frames);
  return 0;
}
