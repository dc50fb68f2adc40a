// The screen tour as `make screenshots` runs it: the shipped program, headless, one stop in the three
// languages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/asset/Texture2D.h"
#include "support/RunProgram.h"

namespace {

struct TourResult {
  int exitCode = -1;
  std::string out;
};

TourResult RunTour(const std::string& args) {
  const std::string command = std::string(QUARNFELL_BINARY_DIR) + "/quarnfell " + args + " 2>&1";
  TourResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Distinct colours in a coarse grid: a blank or single-colour frame has one or two.
size_t ColoursSeen(const engine::Texture2D& image) {
  std::set<uint32_t> seen;
  for (int y = 0; y < image.height(); y += 16)
    for (int x = 0; x < image.width(); x += 16) {
      const auto c = image.getPixel32(x, y);
      seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
    }
  return seen.size();
}

}  // namespace

TEST(ScreenTour, WritesOneStopInEachLanguageWithItsTextsDrawn) {
  testsupport::TempDir dir;
  const auto shots = dir.file("tour");
  const TourResult r = RunTour("--screen-tour " + shots.string() + " --stop message-box");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(shots)) names.insert(entry.path().filename());
  ASSERT_EQ(names, (std::set<std::string>{"message-box-en.png", "message-box-th.png", "message-box-zh.png"}));
  std::string pictures[2];
  int i = 0;
  for (const char* name : {"message-box-en.png", "message-box-zh.png"}) {
    SCOPED_TRACE(name);
    pictures[i] = testsupport::ReadFile(shots / name);
    engine::Texture2D image(1, 1);
    ASSERT_TRUE(image.loadImage(pictures[i++]));
    EXPECT_EQ(image.width(), 1080);
    EXPECT_EQ(image.height(), 1920);
    EXPECT_GT(ColoursSeen(image), 8u) << "the battle, the page and the box are drawn";
  }
  EXPECT_NE(pictures[0], pictures[1]) << "the message is drawn in the player's language";
}

TEST(ScreenTour, AStopTheTableDoesNotHoldIsRefused) {
  testsupport::TempDir dir;
  const TourResult r = RunTour("--screen-tour " + dir.file("tour").string() + " --stop no-such-screen");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("the tour has no stop no-such-screen"), std::string::npos) << r.out;
}
