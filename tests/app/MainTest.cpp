#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/player/PlayerMgr.h"
#include "engine/asset/Texture2D.h"
#include "engine/save/SaveFile.h"
#include "support/ChildProcess.h"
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
  // A folder of its own: runs on one folder exclude each other.
  testsupport::TempDir data;
  RunResult r = runGame("--frames 120 --data-dir " + data.path().string() + " --assets-dir " +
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
  // Two boot cameras and the launcher, the platform bridge's "AndroidPlatformWrapper", the player manager,
  // the network clock, the audio service's root with its background and single-sound sources, the language
  // controller, "UICanvas" with its six roots and the event system; the service controllers, the effect
  // root and the first page; and the battle on the player's level: its controllers (the skill controller
  // and the boss skill controller among them, though the level has no boss), the skin controller the
  // cannons ask for their icons, the prop and satellite controllers, the bomb launcher, and the timer
  // service, the background, the cannon ring (41 objects) and the map. A new player owns no cannon and
  // no satellite, and the launcher waits for the guide, so nothing fires. The first page is the guide's:
  // its counters, level strip, skill bar, cannon and power panels with their lists, the next-cannon and
  // bomb buttons, the boss banner and the buff tip, most of them hidden until their steps.
  EXPECT_EQ(reports, "t=1s frame=60 objects=263\nt=2s frame=120 objects=263\n");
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

// Each refusal names the argument and what was wrong, then points to --help, and starts nothing.
TEST(Launcher, EachRefusedArgumentIsNamedInOneLine) {
  struct Case {
    const char* args;
    const char* said;
  };
  const Case cases[] = {
      {"--bogus", "unknown option --bogus"},
      {"word", "unexpected argument 'word'"},
      {"--frames", "--frames needs a value: a whole number of frames, 0 or more"},
      {"--frames abc", "--frames 'abc': expected a whole number of frames, 0 or more"},
      {"--frames -5", "--frames '-5': expected a whole number of frames, 0 or more"},
      {"--frames 1x", "--frames '1x': expected a whole number of frames, 0 or more"},
      {"--frames 3 --frames 4", "--frames is given twice"},
      {"--levels 0", "--levels '0': expected a whole number of levels, 1 or more"},
      {"--levels 2 --seed x", "--seed 'x': expected a whole number, 0 or more"},
      {"--data-dir", "--data-dir needs a value: a folder"},
      {"--tables C", "--tables 'C': expected A or B"},
      {"--levels 2 --speed 0.5", "--speed '0.5': expected a number, 1 or more"},
      {"--screenshots x --every 0", "--every '0': expected a number of seconds above 0"},
      {"--screenshots x --every -1", "--every '-1': expected a number of seconds above 0"},
      {"--screenshots x --levels y", "--levels 'y': expected a whole number of levels, 1 or more"},
      {"--check-data a b", "unexpected argument 'b'"},
      // Options that would do nothing in the chosen mode.
      {"--every 2", "--every works only with --screenshots"},
      {"--replace", "--replace works only with --screenshots"},
      {"--seed 3", "--seed works only with --levels"},
      {"--levels 2 --frames 3", "--frames does nothing with --levels: the run ends after its levels"},
      {"--speed 2", "--speed works only for --levels in a window (without --headless or --screenshots)"},
      {"--levels 2 --headless --speed 2",
       "--speed works only for --levels in a window (without --headless or --screenshots)"},
      {"--headless --check-data", "--headless does nothing with --check-data"},
      {"--check-data --data-dir d", "--data-dir does nothing with --check-data"},
      {"--check-data x --assets-dir y", "--assets-dir does nothing with --check-data DIR"},
      {"--screenshots x --headless", "--headless does nothing with --screenshots: they run headless"},
      {"--assets-dir /nowhere/at/all", "--assets-dir /nowhere/at/all: the folder does not exist"},
      {"--scenario --levels 2", "--levels does nothing with --scenario"},
      {"--check-data --scenario", "--scenario does nothing with --check-data"},
  };
  testsupport::TempDir cwd;  // a stray screenshots or data folder would land here
  for (const Case& c : cases) {
    RunResult r = runGame(c.args, cwd.path());
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_EQ(r.out,
              std::string("quarnfell: ") + c.said + "\nquarnfell: 'quarnfell --help' lists the options\n")
        << c.args;
  }
  EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
}

// Options in any order: the check of a data set need not come first.
TEST(Launcher, TheDataCheckTakesItsOptionsInAnyOrder) {
  const std::string assets = quoted(std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets");
  for (const std::string& args :
       {"--check-data --assets-dir " + assets, "--assets-dir " + assets + " --check-data",
        "--log --check-data " + assets}) {
    RunResult r = runGame(args);
    EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.out;
    // Whoever edits a plain table learns that the desktop reads the other group's file.
    EXPECT_NE(r.out.find("both table groups checked; the desktop plays group B (the \"BTest_\" files"),
              std::string::npos)
        << r.out;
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

// The desktop plays group B's "BTest_" tables: a broken plain table shows only with --tables A, and in
// the data check, which reads both groups.
TEST(Launcher, TheTablesOptionChoosesTheGroupTheGameReads) {
  testsupport::TempDir data;
  testsupport::TempDir assets;
  std::filesystem::copy(std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets", assets.path(),
                        std::filesystem::copy_options::recursive);
  const std::string map = testsupport::ReadFile(assets.file("JsonData/Map.json"));
  testsupport::WriteFile(assets.file("JsonData/Map.json"), map.substr(0, map.size() / 2));
  const std::string run = "--frames 3 --assets-dir " + quoted(assets.path()) + " --data-dir ";
  EXPECT_EQ(runGame(run + quoted(data.file("b"))).exitCode, 0);
  RunResult a = runGame(run + quoted(data.file("a")) + " --tables A");
  EXPECT_EQ(a.exitCode, 1);
  EXPECT_NE(a.out.find("cannot start: step 7 (configuration tables)"), std::string::npos) << a.out;
  RunResult check = runGame("--check-data " + quoted(assets.path()));
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_EQ(check.out.rfind("JsonData/Map: ", 0), 0u) << check.out;
}

// A copy of the shipped assets with one file replaced (removed when `content` is null).
struct DamagedAssets {
  DamagedAssets(const std::string& file, const char* content) {
    std::filesystem::copy(std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets", dir.path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir.file(file));
    if (content) testsupport::WriteFile(dir.file(file), content);
  }
  std::string path() const { return dir.path().string(); }
  testsupport::TempDir dir;
};

TEST(Launcher, ADamagedBootSceneSaysWhatFailedToLoad) {
  struct Case {
    const char* file;
    const char* content;
    const char* said;
  };
  const Case cases[] = {
      {"Scenes/build.json", nullptr,
       "does not load: scene 'Boot' is not in the build list (Scenes/build.json is missing)"},
      {"Scenes/build.json", "{\"scenes\": [", "(Scenes/build.json is not valid JSON)"},
      {"Scenes/build.json", "{\"scenes\": [\"Title\"]}", "scene 'Boot' is not in the build list\n"},
      {"Scenes/Boot.template.json", nullptr,
       "does not load: scene file Scenes/Boot.template.json is missing"},
      {"Scenes/Boot.template.json",
       "{\"root\": ", "does not load: scene file Scenes/Boot.template.json does not load: "},
      {"Scenes/Boot.template.json", R"({"root": {"name": "Boot"}})", "has no launcher"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + (c.content ? c.content : "removed"));
    DamagedAssets assets(c.file, c.content);
    testsupport::TempDir data;
    const RunResult r =
        runGame("--frames 3 --data-dir " + data.path().string() + " --assets-dir " + assets.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("quarnfell: cannot start: the boot scene in " + assets.path()), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
  }
}

TEST(Launcher, ALevelThatCannotStartEndsALevelsRunWithItsError) {
  struct Case {
    const char* content;
    const char* said;
  };
  const Case cases[] = {
      {nullptr, "template \"Prefabs/Maps/MapBase\" is missing"},
      {"{\"format\": 1, \"root\": [", "template \"Prefabs/Maps/MapBase\" does not load: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "removed");
    DamagedAssets assets("Prefabs/Maps/MapBase.template.json", c.content);
    testsupport::TempDir data;
    const RunResult r =
        runGame("--levels 2 --seed 1 --data-dir " + data.path().string() + " --assets-dir " + assets.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("quarnfell: level 1 cannot start: map row 1 cannot be built: "), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
  }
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

TEST(Launcher, TheDataCheckNamesASoundClipThatIsNotShipped) {
  testsupport::TempDir assets;
  std::filesystem::copy(std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets", assets.path(),
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove(assets.file("Audio/generalboom.wav"));
  RunResult r = runGame("--check-data " + quoted(assets.path()));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(
      r.out.find("Audio/generalboom: sound clip Audio/generalboom is missing (no Audio/generalboom.wav)\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("data check: 1 broken rule(s)"), std::string::npos) << r.out;
}

// ---- signals, a second copy, and what cannot be saved, on the real program

namespace {

const std::string kProgram = std::string(QUARNFELL_BINARY_DIR) + "/quarnfell";
const std::string kAssets = std::string(QUARNFELL_SOURCE_DIR) + "/assets";

class ProgramTest : public ::testing::Test {
 protected:
  testsupport::ChildOptions Options(const std::string& frames, const std::string& dataDir) const {
    testsupport::ChildOptions options;
    options.argv = {kProgram, "--frames", frames, "--data-dir", dataDir, "--assets-dir", kAssets};
    options.errorFile = errors();
    return options;
  }
  testsupport::ChildOptions Options(const std::string& frames) const {
    return Options(frames, data.path().string());
  }
  std::filesystem::path errors() const { return logs.file("stderr.txt"); }
  std::string ErrorText() const { return testsupport::ReadFile(errors()); }
  engine::SaveFile::Json Saved() const {
    engine::SaveFile save(data.file("player.esl"), PlayerMgr::SaveSettings());
    EXPECT_EQ(save.status(), engine::SaveStatus::Ok) << save.error();
    return save.load("Player").value_or(nullptr);
  }

  testsupport::TempDir data;
  testsupport::TempDir logs;
};

constexpr const char* kForever = "2000000000";

TEST_F(ProgramTest, EachQuitSignalDuringPlayEndsThroughTheQuitSave) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    std::filesystem::remove_all(data.file("player.esl"));
    testsupport::ChildProcess game(Options(kForever));
    ASSERT_TRUE(game.waitForLine("t=1s"));
    game.signal(signal);
    const testsupport::ChildExit end = game.wait();
    EXPECT_TRUE(end.exited) << "ended by signal " << end.code;
    EXPECT_EQ(end.code, 0) << ErrorText();
    EXPECT_EQ(Saved()["isFirstGame"], false);  // only a save after the start clears it
  }
}

TEST_F(ProgramTest, OutputIntoAClosedPipeDoesNotStopTheGameOrItsSave) {
  testsupport::ChildProcess game(Options("600"));
  ASSERT_TRUE(game.waitForLine("t=1s"));
  game.closeOutput();  // `quarnfell | head -1`
  const testsupport::ChildExit end = game.wait();
  EXPECT_TRUE(end.exited) << "ended by signal " << end.code;
  EXPECT_EQ(end.code, 0) << ErrorText();
  EXPECT_EQ(Saved()["isFirstGame"], false);
}

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderStopsAndTouchesNothing) {
  testsupport::ChildProcess first(Options(kForever));
  ASSERT_TRUE(first.waitForLine("t=1s"));
  const std::string save = testsupport::ReadFile(data.file("player.esl"));

  testsupport::ChildOptions options = Options("3");
  options.errorFile = logs.file("second.txt");
  testsupport::ChildProcess second(options);
  const testsupport::ChildExit refused = second.wait();
  EXPECT_TRUE(refused.exited);
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(testsupport::ReadFile(logs.file("second.txt")).find("another quarnfell is using the data folder"),
            std::string::npos)
      << testsupport::ReadFile(logs.file("second.txt"));
  EXPECT_EQ(testsupport::ReadFile(data.file("player.esl")), save);

  first.signal(SIGTERM);
  EXPECT_EQ(first.wait().code, 0);
}

TEST_F(ProgramTest, ARunWhoseLastSaveFailedExitsNonZeroSayingWhy) {
  struct Case {
    const char* name;
    std::optional<long> fileSizeLimit;
    bool folderIsAFile;
    const char* says;
  };
  const std::vector<Case> cases = {
      // SIGXFSZ is ignored, so the write fails with EFBIG like a full disk.
      {"file size limit", 4096, false, "quarnfell: the game could not be saved: cannot write player.esl.tmp"},
      {"data folder is a file", std::nullopt, true, "is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir folder;
    const std::filesystem::path dataDir = folder.file("data");
    if (c.folderIsAFile) testsupport::WriteFile(dataDir, "a file");
    testsupport::ChildOptions options = Options("3", dataDir.string());
    options.fileSizeLimit = c.fileSizeLimit;
    testsupport::ChildProcess game(options);
    const testsupport::ChildExit end = game.wait();
    EXPECT_TRUE(end.exited) << "ended by signal " << end.code;
    EXPECT_EQ(end.code, 1);
    EXPECT_NE(ErrorText().find(c.says), std::string::npos) << ErrorText();
  }
}

TEST_F(ProgramTest, ASaveThatCannotBeCheckedStopsTheStartAndStaysAsItIs) {
  std::filesystem::create_symlink("player.esl", data.file("player.esl"));  // a loop: ELOOP
  testsupport::ChildProcess game(Options("3"));
  const testsupport::ChildExit end = game.wait();
  EXPECT_EQ(end.code, 1);
  EXPECT_NE(ErrorText().find("quarnfell: cannot start: step 9 (save): cannot read player.esl"),
            std::string::npos)
      << ErrorText();
  EXPECT_TRUE(std::filesystem::is_symlink(data.file("player.esl")));
  EXPECT_FALSE(std::filesystem::exists(data.file("player.esl.bak")));
}

// Whatever the log setting, the start says in one line each what a player must know: a save moved aside
// (with its new name) and a backup used.
TEST_F(ProgramTest, ASaveMovedAsideOrABackupUsedIsSaidAtTheStart) {
  ASSERT_EQ(testsupport::ChildProcess(Options("3")).wait().code, 0);
  ASSERT_EQ(testsupport::ChildProcess(Options("3")).wait().code, 0);  // the second run keeps a backup
  ASSERT_TRUE(std::filesystem::exists(data.file("player.esl.bak")));
  testsupport::WriteFile(data.file("player.esl"), "not a save");
  ASSERT_EQ(testsupport::ChildProcess(Options("3")).wait().code, 0) << ErrorText();
  const std::string said = ErrorText();
  const std::string movedAs = "quarnfell: player.esl could not be read (";
  ASSERT_NE(said.find(movedAs), std::string::npos) << said;
  const size_t named = said.find("; it was moved aside as " + data.file("player.esl.bad-").string());
  ASSERT_NE(named, std::string::npos) << said;
  const std::string badName = said.substr(named + 24, said.find('\n', named) - named - 24);
  EXPECT_EQ(testsupport::ReadFile(badName), "not a save");
  EXPECT_NE(said.find("quarnfell: the player was restored from the backup save " +
                      data.file("player.esl.bak").string() + "\n"),
            std::string::npos)
      << said;

  // Both unreadable: both moved aside, a new player.
  testsupport::WriteFile(data.file("player.esl"), "not a save");
  testsupport::WriteFile(data.file("player.esl.bak"), "not a backup");
  ASSERT_EQ(testsupport::ChildProcess(Options("3")).wait().code, 0) << ErrorText();
  EXPECT_NE(ErrorText().find("quarnfell: player.esl.bak could not be read ("), std::string::npos)
      << ErrorText();
  EXPECT_EQ(ErrorText().find("restored"), std::string::npos) << ErrorText();
}

// A folder the game cannot write in is refused before any play, naming the folder: a window player would
// otherwise lose the whole session at the quit save.
TEST_F(ProgramTest, ADataFolderThatCannotBeWrittenIsRefusedAtTheStart) {
  const std::filesystem::path folder = data.file("locked");
  std::filesystem::create_directory(folder);
  std::filesystem::permissions(data.path(), std::filesystem::perms::owner_all |
                                                std::filesystem::perms::others_read |
                                                std::filesystem::perms::others_exec);
  std::filesystem::permissions(folder,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                   std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  testsupport::ChildOptions options = Options(kForever, folder.string());
  // Permissions do not bind root: the program then runs as nobody, with a copy of the assets it can read
  // wherever the checkout lies.
  const std::filesystem::path assets = data.file("assets");
  std::filesystem::copy(kAssets, assets, std::filesystem::copy_options::recursive);
  options.argv.back() = assets.string();
  if (::geteuid() == 0)
    options.argv.insert(options.argv.begin(),
                        {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  testsupport::ChildProcess game(options);
  const testsupport::ChildExit end = game.wait();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.code, 1);
  EXPECT_EQ(ErrorText(), "quarnfell: cannot start: the data folder " + folder.string() +
                             " cannot be written: Permission denied\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

// --log (or QUARNFELL_LOG=1) shows the engine's log, which the start otherwise turns off.
TEST_F(ProgramTest, TheLogIsShownWhenAskedFor) {
  struct Case {
    std::vector<std::string> extraArgs;
    std::vector<std::string> environment;
    bool shown;
  };
  const std::vector<Case> cases = {{{}, {}, false},
                                   {{"--log"}, {}, true},
                                   {{}, {"QUARNFELL_LOG=1"}, true},
                                   {{}, {"QUARNFELL_LOG=0"}, false}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(data.file("player.esl"));
    testsupport::ChildOptions options = Options("3");
    options.argv.insert(options.argv.end(), c.extraArgs.begin(), c.extraArgs.end());
    options.environment = c.environment;
    testsupport::ChildProcess game(options);
    std::string out;
    while (auto line = game.readLine()) {
      if (line->empty()) break;
      out += *line + "\n";
    }
    EXPECT_EQ(game.wait().code, 0);
    // Every start logs the store's connection.
    EXPECT_EQ(out.find("IAP OnStoreConnected") != std::string::npos, c.shown) << out;
  }
}

TEST_F(ProgramTest, ASaveThatIsAPipeDoesNotHoldTheStart) {
  ASSERT_EQ(::mkfifo(data.file("player.esl").c_str(), 0600), 0);
  testsupport::ChildProcess game(Options("3"));
  EXPECT_EQ(game.wait().code, 0) << ErrorText();
  EXPECT_EQ(Saved()["pveLv"], 1);
}

}  // namespace

TEST(Launcher, ScreenshotsAreWrittenNamedByFrameAndShowTheGame) {
  testsupport::TempDir dir;
  const auto shots = dir.file("shots");
  RunResult r = runGame("--screenshots " + shots.string() + " --every 0.5 --frames 40 --data-dir " +
                        dir.file("data").string());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(shots))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names, (std::vector<std::string>{"frame-000001.png", "frame-000030.png"}));
  engine::Texture2D image(1, 1);
  ASSERT_TRUE(image.loadImage(testsupport::ReadFile(shots / names[1])));
  EXPECT_EQ(image.width(), 1080);
  EXPECT_EQ(image.height(), 1920);
  // Something is drawn: the centre (the battle's target) differs from the corner.
  EXPECT_NE(image.getPixel32(540, 960), image.getPixel32(5, 5));
}

// A second run into the same folder would mix its files with the first's: refused unless told to replace
// them, and then only the screenshots go.
TEST(Launcher, ScreenshotsReplaceAnEarlierRunsOnlyWhenToldTo) {
  testsupport::TempDir dir;
  const auto shots = dir.file("shots");
  const std::string run =
      "--screenshots " + shots.string() + " --every 0.5 --frames 2 --data-dir " + dir.file("data").string();
  ASSERT_EQ(runGame(run).exitCode, 0);
  testsupport::WriteFile(shots / "frame-000099.png", "earlier");
  testsupport::WriteFile(shots / "notes.txt", "mine");
  RunResult refused = runGame(run);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.out.find("quarnfell: screenshots: " + shots.string() +
                             " already holds 2 screenshots; give --replace to replace them\n"),
            std::string::npos)
      << refused.out;
  EXPECT_EQ(testsupport::ReadFile(shots / "frame-000099.png"), "earlier");

  ASSERT_EQ(runGame(run + " --replace").exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(shots / "frame-000099.png"));
  EXPECT_TRUE(std::filesystem::exists(shots / "frame-000001.png"));
  EXPECT_EQ(testsupport::ReadFile(shots / "notes.txt"), "mine");
}

TEST(Launcher, ScreenshotsIntoAFolderThatCannotBeMadeFail) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.file("file"), "x");
  RunResult r = runGame("--screenshots " + dir.file("file").string() + "/shots --frames 5 --data-dir " +
                        dir.file("data").string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("quarnfell: screenshots: cannot make the folder"), std::string::npos) << r.out;
}
