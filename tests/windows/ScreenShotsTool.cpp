// Not a test: pictures of this folder's windows as a player sees them, in English, Chinese and Thai, for
// a look by eye. Run with --gtest_also_run_disabled_tests --gtest_filter='*ScreenShots*'; the PNGs go to
// build/vehicles-shots.
#include <gtest/gtest.h>

#include <filesystem>

#include "WindowFixture.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIPrefabPath.h"
#include "windows/build/UIBuildWindow.h"
#include "windows/offline/UIOfflineWindow.h"
#include "windows/pm/UIPMWindow.h"
#include "windows/popups/UIGoodReputationWindow.h"
#include "windows/ranking/UIRankingWindow.h"

namespace windowstest {
namespace {

// The test starts a game per language as a returning player, then opens one window after another,
// saves its picture and closes it before the next. Shoot waits two simulated seconds first, so a
// window is pictured at rest. The first picture differs from the others: the offline window is not
// opened here but comes from the restarted game.
class ScreenShotsTool : public WindowFixture {
 protected:
  void Shoot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(QUARNFELL_BINARY_DIR) / ".." / "vehicles-shots";
    std::filesystem::create_directories(dir);
    harness().runFor(2.f);
    harness().screenshot((dir / (name + ".png")).string());
  }
};

TEST_F(ScreenShotsTool, DISABLED_ScreenShots) {
  const std::pair<Language, const char*> languages[] = {
      {Language::English, "en"}, {Language::ChineseSimplified, "zh"}, {Language::Thai, "th"}};
  for (const auto& [language, tag] : languages) {
    // Two hours away give the offline window something to show. The lambda runs before the quit
    // inside StartPastGuide, so the restarted game comes up with these values: 4 pieces in vehicle
    // 1 and 7 in hand.
    StartPastGuide(2h, [](Player& p) {
      p.buildPieceCount = 7;
      p.unlockAirVehicleDic.at(1)->filledPieceCount = 4;
    });
    // Set after the restart, since StartPastGuide builds a new game in each round.
    LanguageCtrl::Instance()->SetLanguage(language);
    const std::string suffix = std::string("-") + tag;
    Shoot("offline" + suffix);
    ui().CloseWindowByType<UIOfflineWindow>();
    harness().runFor(0.5f);
    ui().OpenPopup<UIBuildWindow>(UIPrefabPath::UI_BuildWindow);
    Shoot("build" + suffix);
    ui().CloseWindowByType<UIBuildWindow>();
    ui().OpenWindow<UIRankingWindow>(UIPrefabPath::UI_RankingWindow, std::any(false), false, true);
    Shoot("ranking" + suffix);
    ui().CloseWindowByType<UIRankingWindow>();
    ui().OpenPopup<UIGoodReputationWindow>(UIPrefabPath::UI_GoodReputationWindow);
    Shoot("rating" + suffix);
    ui().CloseWindowByType<UIGoodReputationWindow>();
    ui().OpenWindow<UIPMWindow>(UIPrefabPath::UI_PMWindow, {}, false, true);
    Shoot("pm" + suffix);
    game.reset();
  }
}

}  // namespace
}  // namespace windowstest
