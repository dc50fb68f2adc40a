#pragma once
// A headless run that writes PNGs of the screen every `everySeconds` of unscaled time: for `frames` frames,
// or, with levels, while the game plays that many levels itself (as `--levels N` does). Files are named by
// frame ("frame-000060.png"); a levels run adds the level being played and the window open over it
// ("level-3-frame-000420.png", "level-1-frame-002190-UILevelEndWindow.png").
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

struct ScreenshotRunOptions {
  std::filesystem::path folder;
  double everySeconds = 1.0;
  int frames = 300;
  int levels = 0;
  // The autoplay's line for each level played.
  std::function<void(const std::string&)> say;
};

namespace ScreenshotRun {

// False, with the reason in `error`, when the folder cannot be made or a file cannot be written.
bool Run(engine::Engine& engine, const ScreenshotRunOptions& options, std::string& error);

}  // namespace ScreenshotRun
