#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/player/PlayerMgr.h"
#include "engine/save/SaveFile.h"
#include "support/RunProgram.h"

namespace {

struct RunResult {
  int exitCode = -1;
  std::string out;
};

// Both output streams; started in `folder` when one is given.
RunResult runGame(const std::string& args, const std::filesystem::path& folder = {}) {
  std::string command = std::string(QUARNFELL_BINARY_DIR) + "/quarnfell " + args + " 2>&1";
  if (!folder.empty()) command = "cd '" + folder.string() + "' && " + command;
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

TEST(Launcher, RunsTheRequestedFramesAndReportsEachSecond) {
  RunResult r = runGame("--frames 120 --data-dir /tmp/quarnfell-launcher-test --assets-dir " +
                        std::string(QUARNFELL_SOURCE_DIR) + "/assets");
  EXPECT_EQ(r.exitCode, 0);
  // Log lines (a new player's first start) may come between; the reports are the "t=" lines.
  std::string reports;
  for (size_t at = 0; at < r.out.size();) {
    size_t end = r.out.find('\n', at);
    std::string line = r.out.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
    if (line.rfind("t=", 0) == 0) reports += line;
    at = end == std::string::npos ? r.out.size() : end + 1;
  }
  // Two boot cameras, the platform bridge's "AndroidPlatformWrapper", the player manager, the network clock,
  // the audio service's root with its background and single-sound sources, the language controller, and
  // "UICanvas" with its six roots and the event system.
  EXPECT_EQ(reports, "t=1s frame=60 objects=29\nt=2s frame=120 objects=29\n");
}

std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

// As a new user would start it: from a folder of their own, with no options.
TEST(Launcher, FindsItsAssetsFromAnyFolder) {
  testsupport::TempDir cwd;
  testsupport::TempDir data;
  RunResult r = runGame("--frames 60 --data-dir " + quoted(data.path()), cwd.path());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("t=1s frame=60"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(data.file("player.esl")));
}

TEST(Launcher, HelpPrintsTheUsageOnStandardOutput) {
  testsupport::TempDir out;
  const std::string program = std::string(QUARNFELL_BINARY_DIR) + "/quarnfell";
  for (const char* help : {"--help", "-h"}) {
    EXPECT_EQ(testsupport::RunProgram({program, help}, {}, out.file("help.txt")), 0) << help;
    const std::string text = testsupport::ReadFile(out.file("help.txt"));
    EXPECT_EQ(text.rfind("usage: quarnfell", 0), 0u) << text;
    EXPECT_NE(text.find("--assets-dir DIR"), std::string::npos) << text;
  }
}

TEST(Launcher, CheckingAFolderThatIsNotThereSaysSoOnce) {
  testsupport::TempDir empty;
  struct Case {
    std::filesystem::path folder;
    std::string said;
  };
  for (const Case& c :
       {Case{empty.file("nowhere"),
             "data check: the folder " + empty.file("nowhere").string() + " does not exist\n"},
        Case{empty.path(), "data check: " + empty.path().string() + " holds no JsonData folder\n"}}) {
    RunResult r = runGame("--check-data " + quoted(c.folder));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, c.said);
  }
}

TEST(Launcher, BadArgumentsPrintUsageAndExitTwo) {
  for (const char* args : {"--frames", "--frames -3", "--frames 1x", "--speed 2", "--data-dir",
                           "--assets-dir", "--check-data a b"}) {
    RunResult r = runGame(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.out.find("usage: quarnfell"), std::string::npos) << args;
  }
}

TEST(Launcher, KeepsThePlayerInTheDataFolderAcrossRuns) {
  testsupport::TempDir dir;
  const std::filesystem::path save = dir.file("player.esl");
  const std::string args = "--frames 3 --data-dir " + dir.path().string() + " --assets-dir " +
                           std::string(QUARNFELL_SOURCE_DIR) + "/assets";
  ASSERT_EQ(runGame(args).exitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(save));

  std::vector<std::string> decipher{"openssl",
                                    "enc",
                                    "-d",
                                    "-aes-256-cbc",
                                    "-pbkdf2",
                                    "-iter",
                                    "10000",
                                    "-md",
                                    "sha256",
                                    "-pass",
                                    "pass:" + PlayerMgr::SaveSettings().password};
  ASSERT_EQ(testsupport::RunProgram(decipher, save, dir.file("first.json")), 0);
  auto first = engine::SaveFile::Json::parse(testsupport::ReadFile(dir.file("first.json")));
  EXPECT_EQ(first["Player"]["playerName"], "Player");
  EXPECT_EQ(first["Player"]["isFirstGame"], false);  // saved again at quit

  ASSERT_EQ(runGame(args).exitCode, 0);
  engine::SaveFile second(save, PlayerMgr::SaveSettings());
  ASSERT_EQ(second.status(), engine::SaveStatus::Ok);
  EXPECT_EQ(second.load("Player")->at("firstLoginTime"), first["Player"]["firstLoginTime"]);
  EXPECT_TRUE(std::filesystem::exists(dir.file("player.esl.bak")));
}

TEST(Launcher, AMissingTableStopsTheStartBeforeTheSaveIsTouched) {
  testsupport::TempDir data;
  testsupport::TempDir assets;
  std::filesystem::copy(std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets", assets.path(),
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove(assets.file("JsonData/Map.json"));
  std::filesystem::remove(assets.file("JsonData/BTest_Map.json"));
  RunResult r =
      runGame("--frames 3 --data-dir " + data.path().string() + " --assets-dir " + assets.path().string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("cannot start: step 7 (configuration tables): Table \"JsonData/"), std::string::npos)
      << r.out;
  EXPECT_FALSE(std::filesystem::exists(data.file("player.esl")));

  testsupport::TempDir emptyAssets;
  r = runGame("--frames 3 --data-dir " + data.path().string() + " --assets-dir " +
              emptyAssets.path().string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("cannot start: "), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(data.file("player.esl")));
}

TEST(Launcher, TheDataCheckNamesAProductTheStoreHasNoPriceFor) {
  testsupport::TempDir assets;
  std::filesystem::copy(std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets", assets.path(),
                        std::filesystem::copy_options::recursive);
  testsupport::WriteFile(assets.file("device/store.json"),
                         R"({"products": [{"productId": "quarnfell_removeads", "price": "4.99"}]})");
  RunResult r = runGame("--check-data " + quoted(assets.path()));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("no price for the product quarnfell_maxcannon"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("no price for the product quarnfell_removeads"), std::string::npos) << r.out;
}
