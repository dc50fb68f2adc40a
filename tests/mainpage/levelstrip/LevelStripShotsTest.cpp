// Pictures of the level strip with all its views turned on, for looking at: not run by default.
//   test_mainpage --gtest_also_run_disabled_tests --gtest_filter='*LevelStripShots*'
// writes build/mainparts-shots/*.png.
#include <filesystem>
#include <string>

#include "mainpage/page/MainPageFixture.h"
#include "ui/LanguageCtrl.h"

namespace mainpagetest {
namespace {

class LevelStripShots : public MainPageFixture {};

TEST_F(LevelStripShots, DISABLED_WritesTheStripWithItsBubblesAndOlderCells) {
  const std::filesystem::path folder = std::filesystem::path(QUARNFELL_BINARY_DIR) / ".." / "mainparts-shots";
  std::filesystem::create_directories(folder);
  StartOnMainPage([](Player& p) { p.pveLv = 6; });
  Find("topRect/lvBoxs/checkPoints")->setActive(true);
  Find("topRect/lvBoxs/oldLvItems")->setActive(true);
  ShotsInThreeLanguages(folder, "strip-", 1.f);
}

}  // namespace
}  // namespace mainpagetest
