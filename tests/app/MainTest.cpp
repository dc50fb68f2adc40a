#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct RunResult {
  int exitCode = -1;
  std::string out;
};

RunResult runGame(const std::string& args) {
  std::string command = std::string(QUARNFELL_BINARY_DIR) + "/quarnfell " + args + " 2>&1";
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
  // The boot scene's objects: the two cameras.
  EXPECT_EQ(r.out, "t=1s frame=60 objects=2\nt=2s frame=120 objects=2\n");
}

TEST(Launcher, BadArgumentsPrintUsageAndExitTwo) {
  for (const char* args :
       {"--frames", "--frames -3", "--frames 1x", "--speed 2", "--data-dir", "--assets-dir"}) {
    RunResult r = runGame(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.out.find("usage: quarnfell"), std::string::npos) << args;
  }
}
