#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

const char kUsage[] =
    "usage: quarnfell [--frames N] [--data-dir DIR] [--assets-dir DIR] [--ntp-server HOST] [--headless]\n"
    "                 [--screenshots DIR [--every SECONDS] [--levels N]]\n"
    "       quarnfell --levels N [--seed S] [--data-dir DIR] [--assets-dir DIR]\n"
    "       quarnfell --check-data [DIR]\n"
    "       quarnfell --help\n"
    "  --frames N          run N frames of simulated time at 60 fps, one status line a second (default 300)\n"
    "  --levels N          let the game play N levels from the saved one, one line per level; the same seed\n"
    "                      and data give the same lines\n"
    "  --seed S            the random seed (default: from the clock)\n"
    "  --data-dir DIR      keep the save, the logs and the platform events in DIR\n"
    "                      (default $XDG_DATA_HOME/quarnfell or ~/.local/share/quarnfell)\n"
    "  --assets-dir DIR    the game's assets (default: \"assets\" beside the program, else the source tree\n"
    "                      it was built from)\n"
    "  --ntp-server HOST   the network clock's server (default $QUARNFELL_NTP_SERVER, else the build's)\n"
    "  --headless          run without a window even when a display is available\n"
    "  --screenshots DIR   run headless and write PNGs of the screen into DIR, named by frame\n"
    "  --every SECONDS     seconds between screenshots (default 1); with --levels N the game plays N levels\n"
    "                      meanwhile, and the files name the level and the window open over it\n"
    "  --check-data [DIR]  check the data set in DIR (default: the assets); exit 1 when a rule is broken\n"
    "  --help              show this text\n";

namespace {

std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// A positive, finite number of seconds.
std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0) || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      line.mode = Mode::Help;
      return line;
    }
  if (argc >= 2 && std::string_view(argv[1]) == "--check-data") {
    if (argc > 3) return std::nullopt;
    line.mode = Mode::CheckData;
    if (argc == 3) line.checkDir = argv[2];
    return line;
  }
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--headless") {
      line.headless = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;  // every other option takes a value
    std::string_view value = argv[++i];
    if (arg == "--frames") {
      auto frames = ParseCount(value);
      if (!frames) return std::nullopt;
      line.frames = *frames;
      line.framesGiven = true;
    } else if (arg == "--levels") {
      auto levels = ParseCount(value);
      if (!levels || *levels == 0) return std::nullopt;
      line.levels = *levels;
    } else if (arg == "--seed") {
      uint64_t seed = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
      if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
      line.seed = seed;
    } else if (arg == "--data-dir" && !value.empty()) {
      line.dataDir = std::string(value);
    } else if (arg == "--assets-dir" && !value.empty()) {
      line.assetsDir = std::string(value);
    } else if (arg == "--screenshots" && !value.empty()) {
      line.screenshotsDir = std::string(value);
    } else if (arg == "--every") {
      auto seconds = ParseSeconds(value);
      if (!seconds) return std::nullopt;
      line.everySeconds = *seconds;
    } else if (arg == "--ntp-server" && !value.empty()) {
      line.ntpServer = std::string(value);
    } else {
      return std::nullopt;
    }
  }
  if (line.everySeconds != 1.0 && line.screenshotsDir.empty()) return std::nullopt;
  return line;
}
