/*
 * Turns the program's arguments into a CommandLine, or into one line of error text. Parse looks
 * for a help request first, then ReadArguments fills the fields and notes the names typed, and
 * UselessOption judges the combination once the whole line is known, which is why options may come
 * in any order. Options with a value are driven by the ValueOptions table, where each entry pairs
 * a name with its reader and the wording of its error. The environment is consulted last and can
 * only switch the log on.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

// Nothing ties this text to the parser: a new option has to be entered here, in ValueOptions or
// ReadArguments, and in UselessOption's lists for the modes that have no use for it.
const char kUsage[] =
    "usage: quarnfell [--frames N] [--headless] [options]              the game, in a window when a display "
    "is there\n"
    "       quarnfell --levels N [--seed S] [--speed X | --headless] [options]   the game plays itself\n"
    "       quarnfell --screenshots DIR [--every SECONDS] [--replace] [--frames N | --levels N [--seed S]]\n"
    "       quarnfell --scenario [--data-dir DIR] [--screenshots DIR] [--headless]   a new player's route\n"
    "       quarnfell --screen-tour DIR [--stop SCREEN] [--assets-dir DIR]\n"
    "       quarnfell --check-data [DIR] [--assets-dir DIR] [--log]\n"
    "       quarnfell --help\n"
    "  --frames N          run N frames at 60 fps, one status line a second (default 300 headless; a window\n"
    "                      runs until it is closed)\n"
    "  --levels N          let the game play N levels from the saved one, one line per level; the same seed\n"
    "                      and data give the same lines\n"
    "  --seed S            the random seed of a --levels run (default: from the clock)\n"
    "  --speed X           a --levels run in a window plays X times the game's speed (1 or more, default 1)\n"
    "  --headless          run without a window even when a display is available\n"
    "  --data-dir DIR      keep the save, the logs and the platform events in DIR\n"
    "                      (default $XDG_DATA_HOME/quarnfell or ~/.local/share/quarnfell)\n"
    "  --assets-dir DIR    the game's assets (default: \"assets\" beside the program, else the source tree\n"
    "                      it was built from)\n"
    "  --tables A|B        the A/B group's tables: A the plain files, B the \"BTest_\" files (default B, "
    "the\n"
    "                      desktop platform's answer)\n"
    "  --ntp-server HOST   the network clock's server (default $QUARNFELL_NTP_SERVER, else the build's)\n"
    "  --log               show the engine's log on the console (also QUARNFELL_LOG=1)\n"
    "  --screenshots DIR   run headless and write PNGs of the screen into DIR, named by frame\n"
    "  --every SECONDS     seconds between screenshots (default 1); with --levels N the game plays N levels\n"
    "                      meanwhile, and the files name the level and the window open over it\n"
    "  --replace           let --screenshots replace the screenshots already in DIR\n"
    "  --scenario          play the whole game as a new player would, step by step, each step checked in\n"
    "                      the save and, with --screenshots, pictured; on DIR (empty of saves) or a new\n"
    "                      folder\n"
    "  --screen-tour DIR   write a picture of every screen into DIR, each opened as the game opens it on a\n"
    "                      fresh data folder, as DIR/<screen>-<en|zh|th>.png\n"
    "  --stop SCREEN       the tour's one screen (\"main-page\", \"level-end\", ...)\n"
    "  --check-data [DIR]  check the data set in DIR (default: the assets), both table groups; exit 1 when\n"
    "                      a rule is broken\n"
    "  --help              show this text\n";

namespace {

// The whole text must be the number: "12x" is refused because parsing stops at the x, and empty or
// overflowing text because from_chars reports an error. With least 1, "0" is refused too.
std::optional<int> ParseCount(std::string_view text, int least) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least) return std::nullopt;
  return value;
}

// A positive, finite number.
std::optional<double> ParsePositive(std::string_view text) {
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan". Writing the test as !(value > 0.0) catches nan, for
  // which every ordering comparison is false, and isfinite catches infinity.
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0) || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// from_chars takes no minus sign for an unsigned type, so "-1" is refused rather than wrapped to a
// huge seed. The full 64-bit range is accepted.
std::optional<uint64_t> ParseSeed(std::string_view text) {
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool LogAskedByEnvironment() {
  const char* value = std::getenv("QUARNFELL_LOG");
  // Unset, empty and exactly "0" mean no; other text, even "false", means yes.
  return value && *value && std::string_view(value) != "0";
}

// Reads one option's value into the line; the text says what was expected when the value does not fit.
struct ValueOption {
  std::string_view name;
  // Completes the sentence "expected ..." in the error, so it is a phrase without a capital or a
  // full stop.
  std::string_view expected;
  // Returns false to refuse the value, which ends the parse.
  std::function<bool(CommandLine&, std::string_view)> read;
};

// An empty value is refused because an empty field stands for an option not given: an empty
// tourDir, for example, means no tour.
bool SetText(std::string& field, std::string_view value) {
  if (value.empty()) return false;
  field = std::string(value);
  return true;
}

// Built once, on the first call. FindValueOption hands out pointers into this vector, so it must
// not change afterwards.
const std::vector<ValueOption>& ValueOptions() {
  static const std::vector<ValueOption> options = {
      {"--frames", "a whole number of frames, 0 or more",
       [](CommandLine& line, std::string_view value) {
         auto frames = ParseCount(value, 0);
         if (frames) line.frames = *frames;
         // Needed because a typed "--frames 300" leaves the same number as the default. It is set
         // even for a refused value, but Parse then returns no line at all.
         line.framesGiven = true;
         return frames.has_value();
       }},
      {"--levels", "a whole number of levels, 1 or more",
       [](CommandLine& line, std::string_view value) {
         auto levels = ParseCount(value, 1);
         if (levels) line.levels = *levels;
         return levels.has_value();
       }},
      {"--seed", "a whole number, 0 or more",
       [](CommandLine& line, std::string_view value) {
         line.seed = ParseSeed(value);
         return line.seed.has_value();
       }},
      {"--speed", "a number, 1 or more",
       [](CommandLine& line, std::string_view value) {
         auto speed = ParsePositive(value);
         // ParsePositive lets 0.5 through, so the lower bound of 1 is tested here and again in the
         // result.
         if (speed && *speed >= 1.0) line.speed = *speed;
         return speed && *speed >= 1.0;
       }},
      {"--every", "a number of seconds above 0",
       [](CommandLine& line, std::string_view value) {
         auto seconds = ParsePositive(value);
         if (seconds) line.everySeconds = *seconds;
         return seconds.has_value();
       }},
      {"--tables", "A or B",
       [](CommandLine& line, std::string_view value) {
         // The comparison is exact, so "a" and "AB" are refused and value[0] below is the whole
         // value.
         if (value != "A" && value != "B") return false;
         line.tableGroup = value[0];
         return true;
       }},
      {"--data-dir", "a folder",
       [](CommandLine& line, std::string_view value) { return SetText(line.dataDir, value); }},
      {"--assets-dir", "a folder",
       [](CommandLine& line, std::string_view value) { return SetText(line.assetsDir, value); }},
      {"--screenshots", "a folder",
       [](CommandLine& line, std::string_view value) { return SetText(line.screenshotsDir, value); }},
      {"--screen-tour", "a folder",
       [](CommandLine& line, std::string_view value) { return SetText(line.tourDir, value); }},
      {"--stop", "a screen of the tour",
       [](CommandLine& line, std::string_view value) { return SetText(line.tourStop, value); }},
      {"--ntp-server", "a host name",
       [](CommandLine& line, std::string_view value) { return SetText(line.ntpServer, value); }},
  };
  return options;
}

// Matches the full name only: "--frames=10" finds nothing and ends up as an unknown option. The
// value has to be the next argument.
const ValueOption* FindValueOption(std::string_view name) {
  for (const ValueOption& option : ValueOptions())
    if (option.name == name) return &option;
  return nullptr;
}

// Reads every argument; the mode's own rules come after.
bool ReadArguments(int argc, const char* const* argv, CommandLine& line, std::set<std::string>& given,
                   std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The insert comes first in the condition so that each argument seen here is recorded for
    // UselessOption. Only a repeat starting with "--" is refused at this point. Values are skipped
    // by ++i and never enter the set, so "--data-dir x --assets-dir x" is no repeat.
    if (!given.insert(std::string(arg)).second && arg.rfind("--", 0) == 0) {
      error = std::string(arg) + " is given twice";
      return false;
    }
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--log") {
      line.showLog = true;
    } else if (arg == "--scenario") {
      line.scenario = true;
    } else if (arg == "--replace") {
      line.replaceScreenshots = true;
    } else if (arg == "--check-data") {
      // In "--check-data data --log" the word "data" becomes the folder and is skipped, while in
      // "--check-data --log" the folder stays empty and --log is read as an option.
      line.mode = CommandLine::Mode::CheckData;
      // The folder is optional: a following word that is not an option.
      if (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0) line.checkDir = argv[++i];
    } else if (const ValueOption* option = FindValueOption(arg)) {
      // The next word is taken as the value whatever it looks like, so "--frames -5" reaches the
      // reader and gets the message about what was expected. Only a line that ends too early is
      // caught here.
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value: " + std::string(option->expected);
        return false;
      }
      const std::string_view value = argv[++i];
      if (!option->read(line, value)) {
        error = std::string(arg) + " '" + std::string(value) + "': expected " + std::string(option->expected);
        return false;
      }
    } else if (arg.rfind("-", 0) == 0) {
      // Single-dash words land here as well, except "-h", which Parse has answered before this
      // loop runs.
      error = "unknown option " + std::string(arg);
      return false;
    } else {
      error = "unexpected argument '" + std::string(arg) + "'";
      return false;
    }
  }
  return true;
}

// An option that would do nothing in the chosen mode; empty when every option given has its use.
std::string UselessOption(const CommandLine& line, const std::set<std::string>& given) {
  // Asks what was typed, not what the fields hold: everySeconds is 1.0 both by default and after
  // "--every 1".
  auto has = [&](const char* name) { return given.count(name) > 0; };
  // Modes are tried from the most exclusive down, and each returns before the next one's rules
  // apply. With both --check-data and --screen-tour the complaint is therefore worded for
  // --check-data. Only the first misplaced option is named.
  if (line.mode == CommandLine::Mode::CheckData) {
    for (const char* name :
         {"--frames", "--levels", "--seed", "--speed", "--headless", "--data-dir", "--tables", "--ntp-server",
          "--screenshots", "--every", "--replace", "--screen-tour", "--stop", "--scenario"})
      if (has(name)) return std::string(name) + " does nothing with --check-data";
    // A bare --check-data checks the assets, so --assets-dir has a use there; a folder of its own
    // takes that use away.
    if (has("--assets-dir") && !line.checkDir.empty())
      return "--assets-dir does nothing with --check-data DIR";
    return {};
  }
  // The tour still accepts --stop, --assets-dir, --ntp-server and --log, which is why they are
  // absent from this list.
  if (!line.tourDir.empty()) {
    for (const char* name : {"--frames", "--levels", "--seed", "--speed", "--headless", "--data-dir",
                             "--tables", "--screenshots", "--every", "--replace", "--scenario"})
      if (has(name)) return std::string(name) + " does nothing with --screen-tour";
    return {};
  }
  if (has("--stop")) return "--stop works only with --screen-tour";
  // Returning here keeps the scenario clear of the later rule that refuses --headless beside
  // --screenshots; both are allowed in a scenario.
  if (line.scenario) {
    for (const char* name : {"--frames", "--levels", "--seed", "--speed", "--every", "--replace"})
      if (has(name)) return std::string(name) + " does nothing with --scenario";
    return {};
  }
  // ParseCount demands at least 1 for --levels, so a count above 0 is the same as the option
  // having been given.
  const bool levels = line.levels > 0;
  const bool screenshots = !line.screenshotsDir.empty();
  if (has("--seed") && !levels) return "--seed works only with --levels";
  if (has("--frames") && levels) return "--frames does nothing with --levels: the run ends after its levels";
  for (const char* name : {"--every", "--replace"})
    if (has(name) && !screenshots) return std::string(name) + " works only with --screenshots";
  if (has("--headless") && screenshots)
    return "--headless does nothing with --screenshots: they run headless";
  // "--levels 3 --speed 4" passes; adding --headless or --screenshots, or dropping --levels, gets
  // it refused.
  if (has("--speed") && (!levels || screenshots || line.headless))
    return "--speed works only for --levels in a window (without --headless or --screenshots)";
  return {};
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
  CommandLine line;
  // Help wins over everything else on the line, wherever it stands, so a line with mistakes in it
  // still shows the usage. The error text is left untouched in this case.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      line.mode = Mode::Help;
      return line;
    }
  std::set<std::string> given;
  if (!ReadArguments(argc, argv, line, given, error)) return std::nullopt;
  // On success this also clears whatever text the caller had in error.
  error = UselessOption(line, given);
  if (!error.empty()) return std::nullopt;
  // Comes after the checks, so the environment cannot cause a refusal. It only adds:
  // QUARNFELL_LOG=0 does not cancel a typed --log.
  if (LogAskedByEnvironment()) line.showLog = true;
  return line;
}
