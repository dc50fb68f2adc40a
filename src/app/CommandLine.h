#pragma once
// The program's command line. Options come in any order; one that does nothing in the chosen mode is
// refused, so a mistyped run never silently does something else.
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
  enum class Mode { Run, CheckData, Help };

  Mode mode = Mode::Run;
  int frames = 300;          // five seconds at 60 fps
  bool framesGiven = false;  // a window runs until closed unless --frames was given
  // > 0: the game plays itself for that many levels, one line each; with screenshots: shows levels
  // 1..N, one after another
  int levels = 0;
  std::optional<uint64_t> seed;  // the random seed; none: from the clock
  std::string dataDir;
  std::string assetsDir;       // empty: found beside the program or in its source tree
  std::string checkDir;        // --check-data's folder; empty: the assets
  std::string ntpServer;       // empty: the environment's or the build's
  bool headless = false;       // no window even when a display is there
  std::string screenshotsDir;  // empty: no screenshots
  double everySeconds = 1.0;   // of game time between screenshots
  bool replaceScreenshots = false;
  std::string tourDir;   // --screen-tour's folder; empty: no tour
  std::string tourStop;  // --stop: the one stop of the tour; empty: every stop
  double speed = 1.0;    // game seconds per real second of a --levels run in a window
  bool showLog = false;  // the engine's log on the console (also QUARNFELL_LOG=1)
  char tableGroup = 'B';
  bool scenario = false;  // --scenario: the whole game as a new player plays it, step by step  // the A/B
                          // group's tables: 'A' plain, 'B' the "BTest_" files (the desktop's answer)

  // Nothing when the arguments are refused; `error` then says which argument and what was wrong, in one
  // line without a line break.
  static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::string& error);
};

// The usage text, several lines, each ending in a line break.
extern const char kUsage[];
