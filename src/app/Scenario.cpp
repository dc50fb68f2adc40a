/*
 * Plays the scenario's steps in order against one host and collects what each reports. Run()
 * points the shared ScenarioRun at a fresh result before each step, and the step's checks append
 * to it; then the picture is taken, the lines are said and the result joins the list. A broken
 * check is recorded and the route goes on.
 */
#include "app/Scenario.h"

#include <fmt/format.h>

#include <system_error>

#include "device/GamePlayerDouble.h"
#include "device/StoreClientDouble.h"

// A phone whose ads play to the end unless a step scripts another outcome.
ScenarioDevices ScenarioDevices::Make() {
  auto platform = std::make_shared<device::GamePlayerDouble>();
  platform->rewardDefault = {device::AdOutcome::Success, 0.0};
  platform->interDefault = {device::AdOutcome::Success, 0.0};
  return {platform, std::make_shared<device::StoreClientDouble>()};
}

void ScenarioRun::Check(bool holds, const std::string& what) {
  // Outside a step there is no result to write to, and the report is dropped.
  if (!holds && result) result->failures.push_back(what);
}

void ScenarioRun::NotDone(const std::string& what) {
  if (result) result->notDone.push_back(what);
}

engine::SaveJson ScenarioRun::SavedRecord() {
  screen.SendToBackground();
  auto record = screen.SavedRecord();
  Check(record.has_value(), "no readable save in the data folder");
  return record ? *record : engine::SaveJson::object();
}

void ScenarioRun::Restart(std::chrono::seconds away, const ScenarioHost::FolderChange& layFolder) {
  host.Restart(away, layFolder);
}

std::vector<ScenarioStepResult> Scenario::Run(ScenarioHost& host, ScenarioDevices& devices,
                                              const Options& options) {
  auto say = [&](const std::string& line) {
    if (options.say) options.say(line);
  };
  if (!options.screenshots.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(options.screenshots, ignored);
  }
  // One run serves all the steps, so `remembered` carries over from one to the next.
  ScenarioRun run(host, devices);
  std::vector<ScenarioStepResult> results;
  int number = 0;
  for (const Step& step : Steps()) {
    // Compared with the finished results: a limit of 0 plays nothing, and 2 stops before the third
    // step.
    if (results.size() >= options.steps) break;
    ScenarioStepResult result;
    result.name = step.name;
    run.result = &result;
    if (options.beforeStep) options.beforeStep(step);
    step.play(run);
    ++number;
    if (!options.screenshots.empty()) {
      const auto file = options.screenshots / fmt::format("{:02}-{}.png", number, step.name);
      // Tried before Passed() is asked below, so a picture that cannot be written marks the step
      // FAILED.
      if (run.screen.Screenshot(file))
        result.screenshot = file;
      else
        result.failures.push_back("the picture " + file.string() + " could not be written");
    }
    say(fmt::format("scenario: {} {}\n", step.name, result.Passed() ? "ok" : "FAILED"));
    for (const auto& failure : result.failures) say(fmt::format("scenario:   broken: {}\n", failure));
    for (const auto& missing : result.notDone) say(fmt::format("scenario:   not done: {}\n", missing));
    // The result is local to this turn of the loop and moved from next, so the pointer must not
    // outlive it.
    run.result = nullptr;
    results.push_back(std::move(result));
  }
  return results;
}
