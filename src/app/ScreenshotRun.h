#pragma once
// A headless run that writes PNGs of the screen: every `everySeconds` of unscaled time for `frames` frames,
// or, with levels, one per level after playing it for `everySeconds`. Files are named by frame
// ("frame-000060.png", "level-3-frame-000420.png").
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

struct ScreenshotRunOptions {
  std::filesystem::path folder;
  double everySeconds = 1.0;
  int frames = 300;
  int levels = 0;
};

namespace ScreenshotRun {

// False, with the reason in `error`, when the folder cannot be made or a file cannot be written.
bool Run(engine::Engine& engine, const ScreenshotRunOptions& options, std::string& error);

}  // namespace ScreenshotRun
