// The game's entry point: boots the engine and runs the frame loop headless, or checks a data set.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/AssetsFolder.h"
#include "app/CommandLine.h"
#include "app/GameDataCheck.h"
#include "app/GameLauncher.h"
#include "app/RegisterAll.h"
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

  // Before the boot scene is built: its launcher object names the launcher's type.
  RegisterGameComponents();
  engine::EngineConfig config;
  config.dataRoot = line->dataDir;
  config.assetsRoot = assets.string();
  config.loadBootScene = true;
  engine::Engine engine(std::move(config));
  // The launcher starts the game in the first frame.
  RunHeadless(engine, std::max(line->frames, 1));
  if (const auto& failure = GameLauncher::Failure()) {
    fmt::print(stderr, "quarnfell: cannot start: {}\n", failure->text());
    return 1;
  }
  if (GameLauncher::CompletedSteps() == 0) {
    fmt::print(stderr, "quarnfell: cannot start: the boot scene in {} has no launcher\n", assets.string());
    return 1;
  }
  return 0;
}
