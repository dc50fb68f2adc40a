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
  struct Shot {
    Language language;
    const char* name;
  };
  for (const Shot& shot :
       {Shot{Language::English, "en"}, Shot{Language::ChineseSimplified, "zh"}, Shot{Language::Thai, "th"}}) {
    LanguageCtrl::Instance()->SetLanguage(shot.language);
    Play(1.f);
    EXPECT_TRUE(h().screenshot((folder / (std::string("strip-") + shot.name + ".png")).string()));
  }
}

}  // namespace
}  // namespace mainpagetest
