#pragma once
// The program's command line.
#include <optional>
#include <string>

struct CommandLine {
  enum class Mode { Run, CheckData, Help };

  Mode mode = Mode::Run;
  int frames = 300;          // five seconds at 60 fps
  bool framesGiven = false;  // a window runs until closed unless --frames was given
  std::string dataDir;
  std::string assetsDir;       // empty: found beside the program or in its source tree
  std::string checkDir;        // --check-data's folder; empty: the assets
  std::string ntpServer;       // empty: the environment's or the build's
  bool headless = false;       // no window even when a display is there
  std::string screenshotsDir;  // empty: no screenshots
  double everySeconds = 1.0;   // of game time between screenshots
  int levels = 0;              // with screenshots: show levels 1..N, one after another

  // Nothing when the arguments are not understood.
  static std::optional<CommandLine> Parse(int argc, const char* const* argv);
};

// The usage text, several lines, each ending in a line break.
extern const char kUsage[];
