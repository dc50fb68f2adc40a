// The program playing itself with --levels, on the shipped data with a level table of small targets: the
// same seed gives the same lines (the skills' cooldowns included, which follow the frames), a second run
// continues from the saved level, and a quit signal mid-level keeps what was saved.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "SmallLevels.h"
#include "data/player/PlayerMgr.h"
#include "engine/save/SaveFile.h"
#include "support/ChildProcess.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const std::string kProgram = std::string(QUARNFELL_BINARY_DIR) + "/quarnfell";
class AutoPlayProgramTest : public ::testing::Test {
 protected:
  // The "level=" lines of a run.
  std::string Play(const std::string& levels, const std::string& seed, const fs::path& data) {
    const fs::path out = logs.file("out.txt");
    const int code =
        testsupport::RunProgram({kProgram, "--levels", levels, "--seed", seed, "--headless", "--data-dir",
                                 data.string(), "--assets-dir", assets.root().string()},
                                {}, out);
    EXPECT_EQ(code, 0);
    std::istringstream text(testsupport::ReadFile(out));
    std::string lines;
    for (std::string line; std::getline(text, line);)
      if (line.rfind("level=", 0) == 0) lines += line + "\n";
    return lines;
  }
  int SavedLevel(const fs::path& data) {
    engine::SaveFile save(data / "player.esl", PlayerMgr::SaveSettings());
    EXPECT_EQ(save.status(), engine::SaveStatus::Ok) << save.error();
    auto player = save.load("Player");
    return player ? player->at("pveLv").get<int>() : 0;
  }

  testsupport::SmallLevels assets;
  testsupport::TempDir logs;
};

TEST_F(AutoPlayProgramTest, TheSameSeedGivesTheSameLinesAndASecondRunContinues) {
  testsupport::TempDir first;
  testsupport::TempDir second;
  const std::string a = Play("3", "11", first.path());
  ASSERT_EQ(std::count(a.begin(), a.end(), '\n'), 3) << a;
  EXPECT_EQ(a.rfind("level=1 ", 0), 0u) << a;
  EXPECT_NE(a.find("\nlevel=3 "), std::string::npos) << "the boss level is played too";
  // The skills the levels grant are cast: split from level 1, cluster from level 3; the casts come last.
  const std::string firstLine = a.substr(0, a.find('\n'));
  EXPECT_NE(firstLine.find(" result=win casts=split:"), std::string::npos) << firstLine;
  const std::string third = a.substr(a.find("\nlevel=3 ") + 1);
  EXPECT_NE(third.find("cluster:", third.find(" casts=")), std::string::npos) << third;
  EXPECT_EQ(Play("3", "11", second.path()), a) << "byte for byte";
  EXPECT_EQ(SavedLevel(first.path()), 4);

  const std::string more = Play("1", "11", first.path());
  EXPECT_EQ(more.rfind("level=4 ", 0), 0u) << more;
  EXPECT_EQ(SavedLevel(first.path()), 5);
}

// Screenshots taken while the game plays change nothing of the play, and each file names the level played
// and the window open over it.
TEST_F(AutoPlayProgramTest, ScreenshotsWhilePlayingNameTheLevelAndTheOpenWindow) {
  testsupport::TempDir played;
  testsupport::TempDir shown;
  const std::string plain = Play("1", "11", played.path());
  ASSERT_EQ(plain.rfind("level=1 ", 0), 0u) << plain;
  const fs::path shots = shown.file("shots");
  const fs::path out = logs.file("shots.txt");
  ASSERT_EQ(testsupport::RunProgram(
                {kProgram, "--screenshots", shots.string(), "--every", "0.5", "--levels", "1", "--seed", "11",
                 "--data-dir", shown.file("data").string(), "--assets-dir", assets.root().string()},
                {}, out),
            0)
      << testsupport::ReadFile(out);
  EXPECT_NE(testsupport::ReadFile(out).find(plain), std::string::npos) << testsupport::ReadFile(out);
  int battle = 0, window = 0;
  for (const auto& entry : fs::directory_iterator(shots)) {
    const std::string name = entry.path().filename().string();
    // Counted from the run's first frame, as a run without levels is; the level's name once it plays.
    if (name == "frame-000001.png") continue;
    EXPECT_EQ(name.rfind("level-1-frame-", 0), 0u) << name;
    if (name.find("-UILevelEndWindow.png") != std::string::npos)
      ++window;
    else
      ++battle;
  }
  EXPECT_TRUE(fs::exists(shots / "frame-000001.png"));
  EXPECT_GT(battle, 0);
  EXPECT_GT(window, 0) << "the level-end window is open for 3 s of the road";
}

// The autoplay's clock runs ahead of the wall clock; a second run on the folder starts where the first
// left it, so the skills' cooldowns carry on as in one run rather than lying far in the future.
TEST_F(AutoPlayProgramTest, RunsOnOneFolderAddUpLikeOneRun) {
  testsupport::TempDir whole;
  testsupport::TempDir split;
  const std::string five = Play("5", "11", whole.path());
  const std::string three = Play("3", "11", split.path());
  const std::string two = Play("2", "11", split.path());
  ASSERT_EQ(std::count(five.begin(), five.end(), '\n'), 5) << five;
  ASSERT_EQ(std::count(two.begin(), two.end(), '\n'), 2) << two;
  EXPECT_EQ(three, five.substr(0, three.size()));
  EXPECT_EQ(two.rfind("level=4 ", 0), 0u) << two;
  auto casts = [](const std::string& lines, int level) {
    const size_t line = lines.find("level=" + std::to_string(level) + " ");
    const size_t at = lines.find(" casts=", line) + 7;
    return lines.substr(at, lines.find(' ', at) - at);
  };
  for (int level : {4, 5}) EXPECT_EQ(casts(two, level), casts(five, level)) << "level " << level;
}

TEST_F(AutoPlayProgramTest, BadLevelCountsAreRefused) {
  for (const char* bad : {"0", "-1", "x"}) {
    const int code = testsupport::RunProgram({kProgram, "--levels", bad}, {}, {});
    EXPECT_EQ(code, 2) << bad;
  }
  EXPECT_EQ(testsupport::RunProgram({kProgram, "--levels", "1", "--seed", "-"}, {}, {}), 2);
}

TEST_F(AutoPlayProgramTest, AQuitSignalMidLevelKeepsTheSavedProgress) {
  testsupport::TempDir data;
  Play("2", "3", data.path());
  ASSERT_EQ(SavedLevel(data.path()), 3);
  testsupport::ChildOptions options;
  options.argv = {kProgram,
                  "--levels",
                  "1000",
                  "--seed",
                  "3",
                  "--headless",
                  "--data-dir",
                  data.path().string(),
                  "--assets-dir",
                  assets.root().string()};
  options.errorFile = logs.file("stderr.txt");
  testsupport::ChildProcess game(options);
  ASSERT_TRUE(game.waitForLine("level=3 "));
  game.signal(SIGINT);
  const testsupport::ChildExit end = game.wait();
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.code, 0) << testsupport::ReadFile(logs.file("stderr.txt"));
  EXPECT_GE(SavedLevel(data.path()), 4) << "the level won before the signal stays won";
}

}  // namespace
