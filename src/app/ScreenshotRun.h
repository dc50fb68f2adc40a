#pragma once
// A headless run that writes PNGs of the screen every `everySeconds` of unscaled time from its first frame:
// for `frames` frames, or, with levels, while the game plays that many levels itself (as `--levels N`
// does). Files are named by frame ("frame-000001.png", "frame-000060.png"); while a level is played the
// name adds it and the window open over it ("level-3-frame-000420.png",
// "level-1-frame-002190-UILevelEndWindow.png"). A folder already holding screenshots is refused unless
// they may be replaced: the runs' files would mix.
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
  bool replace = false;  // remove the screenshots already in the folder
  // The autoplay's line for each level played.
  std::function<void(const std::string&)> say;
};

namespace ScreenshotRun {

// False, with the reason in `error`, when the folder cannot be made, holds screenshots not to be
// replaced, or a file cannot be written.
bool Run(engine::Engine& engine, const ScreenshotRunOptions& options, std::string& error);

}  // namespace ScreenshotRun
