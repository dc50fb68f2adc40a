// Pictures of the main page for looking at, in English, a CJK language and Thai: not run by default.
//   test_mainpage --gtest_also_run_disabled_tests --gtest_filter='*MainPageShots*'
// writes build/mainpage-shots/*.png.
#include <filesystem>
#include <string>

#include "mainpage/page/MainPageFixture.h"
#include "ui/LanguageCtrl.h"

namespace mainpagetest {
namespace {

class MainPageShots : public MainPageFixture {};

TEST_F(MainPageShots, DISABLED_WritesThePageInThreeLanguages) {
  const std::filesystem::path folder = std::filesystem::path(QUARNFELL_BINARY_DIR) / ".." / "mainpage-shots";
  std::filesystem::create_directories(folder);
  StartOnMainPage([](Player& p) {
    p.money = Foundation::Long2(123456);
    p.diamond = Foundation::Long2(789);
    p.buildPieceCount = 12;
    p.pveLv = 3;
  });
  ShotsInThreeLanguages(folder, "page-", 1.5f);
  Tap("downRect/bottomArea/batteryBtn");
  Play(0.5f);
  EXPECT_TRUE(h().screenshot((folder / "page-battery-tab.png").string()));
  Tap("downRect/bottomArea/btnPanel/closePanelBtn");
  Play(0.5f);
  EXPECT_TRUE(h().screenshot((folder / "page-folded.png").string()));
  Tap("topRect/topButtons/settingBtn");
  Play(0.4f);
  EXPECT_TRUE(h().screenshot((folder / "page-window-open.png").string()));
}

// Back at level 1 with the guide's cannon: the unlock-progress ring stands at the top of the battle, under
// the level strip and beside the rebirth text.
TEST_F(MainPageShots, DISABLED_WritesTheRingAtLevelOneInThreeLanguages) {
  const std::filesystem::path folder = std::filesystem::path(QUARNFELL_BINARY_DIR) / ".." / "mainpage-shots";
  std::filesystem::create_directories(folder);
  StartOnMainPage([](Player& p) {
    p.ballDecks.clear();
    p.ballDecks.set(BallType::general, 1);
    p.money = Foundation::Long2(500);
  });
  ShotsInThreeLanguages(folder, "ring-", 0.5f);
}

}  // namespace
}  // namespace mainpagetest
