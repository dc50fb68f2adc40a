// Pictures of this folder's screens for a person to look at: written only when QUARNFELL_SHOTS names a
// folder, in English, simplified Chinese and Korean.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/TipsCtrl.h"
#include "ui/UIPrefabPath.h"
#include "windows/WindowsFixture.h"
#include "windows/popups/UINetworkWindow.h"
#include "windows/popups/UIStrengthenWindow.h"
#include "windows/settings/UISettingWindow.h"
#include "windows/skins/UISkinWindow.h"
#include "windows/tasks/UITaskWindow.h"

namespace {

using windowstest::WindowsFixture;

// A separate game is started for each of the three languages, switched to that language and led
// through the same screens, and each screen is saved once it has had time to settle. The test
// fills `folder` and `language` first, because Shot builds the file name from both, as in
// "tasks_en.png". Apart from the skins window, what a round opens is left open, since the whole
// game is dropped at its end.
class ScreenShots : public WindowsFixture {
 protected:
  void Shot(const std::string& name) {
    h().runFor(0.6f);
    h().screenshot((folder / (name + "_" + language + ".png")).string());
  }
  std::filesystem::path folder;
  std::string language;
};

TEST_F(ScreenShots, EveryScreenInThreeLanguages) {
  const char* out = std::getenv("QUARNFELL_SHOTS");
  if (!out) GTEST_SKIP() << "QUARNFELL_SHOTS names no folder";
  folder = out;
  std::filesystem::create_directories(folder);
  for (auto [index, name] : {std::pair{3, "en"}, std::pair{1, "zh"}, std::pair{5, "ko"}}) {
    Start();
    language = name;
    game->players().OnPlayerLanguageChanged(index);
    ui().OpenWindow<UITaskWindow>(UIPrefabPath::UI_TaskWindow, {}, true);
    Shot("tasks");
    ui().OpenWindow<UISettingWindow>(UIPrefabPath::UI_SettingWindow, {}, true);
    Shot("settings");
    UISkinWindow* skins = ui().OpenWindow<UISkinWindow>(UIPrefabPath::UI_SkinWindow, {}, true);
    Shot("skins");
    // Passing false drops the check that the tap reached the toggle itself; a missing toggle still
    // fails the test.
    TapOn(skins->sceneObject(), "Bg/Tabs/UIToggle", false);
    Shot("skins_ui");
    ui().CloseWindowByType<UISkinWindow>();
    ui().OpenPopup<UINetworkWindow>(UIPrefabPath::UI_NetworkWindow);
    TipsCtrl::Instance()->ShowTips(185);
    Shot("network_toast");
    game.reset();
  }
}

}  // namespace
