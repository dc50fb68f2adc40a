// The real program killed with SIGKILL at random moments of short runs, fifty on each of four folders.
// A moment is the n-th change in the data folder (n drawn at random), so the kills fall on the load, the
// start-up save, the quit save and the recovery steps rather than on idle frames; some runs end on their
// own. Whatever the moment, every restart must find the last completed save readable, never a new player
// and never a file moved aside.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>

#include "data/player/PlayerMgr.h"
#include "engine/save/SaveFile.h"
#include "engine/save/UniqueFd.h"
#include "support/ChildProcess.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// Runs per seed; each seed is its own test on its own folder, so that ctest spreads them and each stays
// well inside the time limit of one test.
constexpr int kRuns = 50;

struct RunEnd {
  int folderChanges = 0;
  bool killed = false;
  testsupport::ChildExit exit;
};

// One run of 30 frames, killed once `killAt` changes of the folder were seen (never when 0).
RunEnd RunOnce(const fs::path& data, int killAt) {
  engine::UniqueFd watch(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
  EXPECT_TRUE(watch.valid());
  ::inotify_add_watch(watch.get(), data.c_str(),
                      IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE);
  testsupport::ChildOptions options;
  options.argv = {std::string(QUARNFELL_BINARY_DIR) + "/quarnfell",
                  "--frames",
                  "30",
                  "--data-dir",
                  data.string(),
                  "--assets-dir",
                  std::string(QUARNFELL_SOURCE_DIR) + "/assets"};
  testsupport::ChildProcess game(options);
  RunEnd end;
  alignas(inotify_event) std::array<char, 16384> events{};
  for (bool outputOpen = true; outputOpen && !end.killed;) {
    std::array<pollfd, 2> watched{pollfd{watch.get(), POLLIN, 0}, pollfd{game.outputFd(), POLLIN, 0}};
    if (::poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[0].revents & POLLIN) {
      for (ssize_t got; (got = ::read(watch.get(), events.data(), events.size())) > 0;) {
        for (char* at = events.data(); at < events.data() + got;) {
          auto* event = reinterpret_cast<inotify_event*>(at);
          ++end.folderChanges;
          at += sizeof(inotify_event) + event->len;
        }
      }
      if (killAt > 0 && end.folderChanges >= killAt) {
        game.signal(SIGKILL);
        end.killed = true;
      }
    }
    if (watched[1].revents & (POLLIN | POLLHUP)) {
      std::array<char, 4096> discard{};
      outputOpen = ::read(game.outputFd(), discard.data(), discard.size()) > 0;
    }
  }
  end.exit = game.wait();
  return end;
}

class SaveUnderKills : public ::testing::TestWithParam<unsigned> {};

TEST_P(SaveUnderKills, EveryRestartReadsTheLastCompletedSave) {
  testsupport::TempDir dir;
  const fs::path data = dir.file("data");
  fs::create_directory(data);
  const fs::path savePath = data / "player.esl";
  const RunEnd full = RunOnce(data, 0);
  ASSERT_TRUE(full.exit.exited && full.exit.code == 0);
  ASSERT_GT(full.folderChanges, 0);

  std::mt19937 random(GetParam());
  // A quarter of the draws lie past the end of a run: those runs end on their own, quit save included.
  std::uniform_int_distribution<int> moment(1, full.folderChanges + full.folderChanges / 4);
  std::string firstLogin;
  std::string lastLogin;
  int killed = 0;
  for (int run = 0; run < kRuns; ++run) {
    const int killAt = moment(random);
    SCOPED_TRACE("run " + std::to_string(run) + ", kill at folder change " + std::to_string(killAt));
    const RunEnd end = RunOnce(data, killAt);
    killed += end.killed;
    if (end.exit.exited) {
      ASSERT_EQ(end.exit.code, 0);
    }

    for (const auto& entry : fs::directory_iterator(data))
      ASSERT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
    engine::SaveFile save(savePath, PlayerMgr::SaveSettings());
    ASSERT_EQ(save.status(), engine::SaveStatus::Ok) << save.error();
    const auto record = *save.load("Player");
    const std::string login = record.at("loginTime").get<std::string>();
    if (firstLogin.empty()) firstLogin = record.at("firstLoginTime").get<std::string>();
    EXPECT_EQ(record.at("firstLoginTime").get<std::string>(), firstLogin) << "a restart made a new player";
    EXPECT_GE(login, lastLogin) << "a restart read an older save";
    lastLogin = login;
    // The quit save sets leaveTime after this run's start-up save set loginTime.
    if (!end.killed) {
      EXPECT_GE(record.at("leaveTime").get<std::string>(), login) << "the quit save is missing";
    }
  }
  EXPECT_GT(killed, kRuns / 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SaveUnderKills,
                         ::testing::Values(20260302u, 20261227u, 20261228u, 20270101u));

}  // namespace
