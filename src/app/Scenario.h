#pragma once
// The whole game as a new player plays it, in named steps: the first start on an empty data folder and
// the guide, levels won by the cannons' fire, the shop, the side windows, a restart later on the clock
// and one after a kill during a save, the loss of the network, the first cycle's end. A step acts only as a
// player and the phone would (taps, the back key, time, the device doubles, restarts), then checks the
// player's record in the saved, decrypted file and takes a picture of the screen. Something the game cannot
// do yet is said plainly ("not done") and the route goes on.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ScenarioHost.h"
#include "app/ScenarioScreen.h"

struct ScenarioStepResult {
  std::string name;
  std::vector<std::string> failures;  // a check that did not hold: something broken
  std::vector<std::string> notDone;   // a part of the route the game cannot do
  std::filesystem::path screenshot;   // empty when none was written

  bool Passed() const { return failures.empty(); }
};

// What a step works with.
class ScenarioRun {
 public:
  ScenarioRun(ScenarioHost& onHost, ScenarioDevices& withDevices)
      : host(onHost), devices(withDevices), screen(onHost) {}

  // A failure unless `holds`.
  void Check(bool holds, const std::string& what);
  void NotDone(const std::string& what);
  // The game saves on the way to the background; the record is then read from the file. An empty
  // object (and a failure) when no readable save is there.
  engine::SaveJson SavedRecord();
  // Restarts the host; the screen follows the new game.
  void Restart(std::chrono::seconds away, const ScenarioHost::FolderChange& layFolder = {});

  ScenarioHost& host;
  ScenarioDevices& devices;
  ScenarioScreen screen;
  ScenarioStepResult* result = nullptr;
  // What one step leaves for a later one.
  engine::SaveJson remembered;
};

class Scenario {
 public:
  struct Step {
    std::string name;  // lower case with dashes: the picture's name
    std::function<void(ScenarioRun&)> play;
  };

  struct Options {
    std::filesystem::path screenshots;  // empty: no pictures
    // One line per step, and one per failure or part not done.
    std::function<void(const std::string&)> say;
    std::size_t steps = SIZE_MAX;  // the first this many steps only
    // Called before each step plays (a window test switches its mouse on for the steps it routes).
    std::function<void(const Step&)> beforeStep{};
  };

  static const std::vector<Step>& Steps();
  // Every step in order, each ended by its picture ("01-first-start.png").
  static std::vector<ScenarioStepResult> Run(ScenarioHost& host, ScenarioDevices& devices,
                                             const Options& options);
};
