// The scenario's route on the test harness: a new player from an empty data folder through the guide,
// levels, the shop, the side windows, restarts (later, after a kill during a save, the next day) and the
// loss of the network, and the first cycle's end, every step checked in the saved record. The pictures go
// to build/scenario/.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "app/Scenario.h"
#include "device/GamePlayerDouble.h"
#include "device/StoreClientDouble.h"
#include "support/RunProgram.h"
#include "support/ScenarioHarnessHost.h"

namespace {

namespace fs = std::filesystem;

TEST(ScenarioTest, ANewPlayerPlaysTheWholeGameByTapsAndRestarts) {
  ScenarioDevices devices = ScenarioDevices::Make();
  testsupport::ScenarioHarnessHost host(devices);
  const fs::path pictures = fs::path(QUARNFELL_BINARY_DIR) / ".." / "scenario";
  std::string log;
  const auto results =
      Scenario::Run(host, devices, {pictures, [&](const std::string& line) { log += line; }});
  std::cout << log;
  ASSERT_EQ(results.size(), Scenario::Steps().size());
  for (const auto& result : results) {
    SCOPED_TRACE(result.name);
    for (const auto& failure : result.failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(fs::exists(result.screenshot)) << "no picture of " << result.name;
  }
}

const std::string kProgram = std::string(QUARNFELL_BINARY_DIR) + "/quarnfell";

// The shipped program plays the same route, restarting in-process, and says how each step went.
TEST(ScenarioProgram, TheProgramPlaysTheRouteHeadless) {
  testsupport::TempDir dir;
  const fs::path data = dir.file("data");
  const fs::path shots = dir.file("shots");
  ASSERT_EQ(testsupport::RunProgram({kProgram, "--scenario", "--headless", "--data-dir", data.string(),
                                     "--screenshots", shots.string()},
                                    {}, dir.file("out.txt")),
            0)
      << testsupport::ReadFile(dir.file("out.txt"));
  const std::string out = testsupport::ReadFile(dir.file("out.txt"));
  for (const auto& step : Scenario::Steps())
    EXPECT_NE(out.find("scenario: " + step.name + " ok"), std::string::npos) << step.name << "\n" << out;
  EXPECT_TRUE(fs::exists(shots / "01-first-start.png"));
}

TEST(ScenarioProgram, RefusesAFolderThatHoldsAPlayer) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.file("player.esl"), "someone's game");
  EXPECT_EQ(testsupport::RunProgram({kProgram, "--scenario", "--headless", "--data-dir", dir.path().string()},
                                    {}, dir.file("out.txt")),
            1);
  EXPECT_EQ(testsupport::ReadFile(dir.file("player.esl")), "someone's game")
      << "the player's save is untouched";
}

}  // namespace
