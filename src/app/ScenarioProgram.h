#pragma once
// `quarnfell --scenario`: the scenario's route in the shipped program, booted in-process through the
// launcher as the program boots, on a data folder of a new player, with the phone's doubles and a
// simulated clock; in a window when one can open.
#include <filesystem>
#include <functional>
#include <string>

struct ScenarioProgramOptions {
  std::filesystem::path dataFolder;  // empty of any save
  std::filesystem::path assets;
  std::filesystem::path screenshots;  // empty: no pictures
  bool window = false;                // show the frames in a desktop window
  std::function<void(const std::string&)> say;
};

namespace ScenarioProgram {

// A new folder for a run without --data-dir, so that the player's own folder is never touched.
std::filesystem::path FreshDataFolder();
// Why the folder cannot hold a new player's run; empty when it can.
std::string FolderProblem(const std::filesystem::path& folder);
// Every step in order; 0 when all passed, 1 when a check failed or a boot did.
int Run(const ScenarioProgramOptions& options);

}  // namespace ScenarioProgram
