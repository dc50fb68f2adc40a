/*
 * Reads values out of the saved record, holds the moves the steps share and lists the steps in
 * their order. The readers accept the different shapes a value may have and fall back to zero or
 * false when the key is missing. The moves act through the run's screen, and the waiting ones call
 * AnswerTheWindow after each frame until the level or the page is where they want it. A move that
 * could not be tried is noted with NotDone, while a wrong outcome goes to Check.
 */
#include "app/ScenarioSteps.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/AutoPlayTaps.h"
#include "engine/scene/SceneObject.h"

namespace scenario {

namespace {

// While a level plays the record is looked at this often: the game goes to the background a moment, which
// saves (a plain level's end does not).
constexpr float kRecordEverySeconds = 5.f;
// The level-end road: the window's 3 s, the interstitial, the result windows.
constexpr float kRoadMaxSeconds = 20.f;

}  // namespace

// {"x": 1.5, "y": 3} gives 1500, "2.5,4" gives 25000 and "7", having no comma, takes the exponent
// 0 and gives 7. A plain number is returned as it is; other types, and text that does not begin
// with a number, give 0.
double Amount(const engine::SaveJson& record, std::string_view key) {
  const auto found = record.find(key);
  if (found == record.end()) return 0.0;
  if (found->is_number()) return found->get<double>();
  if (found->is_object()) return found->value("x", 0.0) * std::pow(10.0, found->value("y", 0.0));
  if (!found->is_string()) return 0.0;
  const std::string text = found->get<std::string>();
  const auto comma = text.find(',');
  const double mantissa = std::atof(text.substr(0, comma).c_str());
  const double exponent = comma == std::string::npos ? 0.0 : std::atof(text.substr(comma + 1).c_str());
  return mantissa * std::pow(10.0, exponent);
}

// A value that is not a number, such as digits held as a string, counts as 0 like a missing key.
int Int(const engine::SaveJson& record, std::string_view key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_number() ? found->get<int>() : 0;
}

// Both conditions must hold in the same entry, and an entry without one of the fields does not
// count as done.
bool GuideStepDone(const engine::SaveJson& record, int step) {
  const auto steps = record.find("hadGuideIds");
  if (steps == record.end() || !steps->is_array()) return false;
  for (const auto& entry : *steps)
    if (entry.value("guideType", 0) == step && entry.value("isComplete", false)) return true;
  return false;
}

// The deck may be {"1": 4}, [[1, 4]] or [{"Key": 1, "Value": 4}]; for ball type 1 all three give
// level 4. A type that is not listed gives 0, which callers read as not owned. The default key of
// -1 keeps an entry without a "Key" from matching type 0.
int CannonLevel(const engine::SaveJson& record, int ballType) {
  const auto decks = record.find("ballDecks");
  if (decks == record.end()) return 0;
  const std::string key = std::to_string(ballType);
  if (decks->is_object()) return decks->contains(key) ? decks->at(key).get<int>() : 0;
  if (decks->is_array())
    for (const auto& pair : *decks) {
      if (pair.is_array() && pair.size() == 2 && pair[0] == ballType) return pair[1].get<int>();
      if (pair.is_object() && pair.value("Key", -1) == ballType) return pair.value("Value", 0);
    }
  return 0;
}

bool AnswerTheWindow(ScenarioRun& run) {
  // The prompts a shortfall opens: the player declines the shop and takes the free money's video. Asked
  // for a rating, the new player gives five stars.
  static constexpr std::pair<std::string_view, std::string_view> kDeclines[] = {
      {"UIGotoShopPopup", "bg/CloseBtn"},
      {"UIShopMoneyPopupTip", "bg/VedioBtn"},
      {"UIGoodReputationWindow", "bgRect/stars/star4"},
  };
  const std::string window = run.screen.WindowName();
  std::string_view answer = AutoPlayTaps::AnswerOf(window);
  // The table is applied after the general answer, so for these three windows it wins.
  for (const auto& [name, button] : kDeclines)
    if (window == name) answer = button;
  if (answer.empty()) return false;
  // A finger waits for the button to be there: a window that is still scaling in shows it too small to hit.
  const engine::SceneObject* button = run.screen.ShownInWindow(answer);
  // False here means not yet: the callers ask again after later frames, so the button is pressed
  // once it has grown large enough.
  if (!button || !AutoPlayTaps::Reaches(*button)) return false;
  return run.screen.TapInWindow(answer);
}

// A win is noticed only at the next look at the record, so it can be seen some seconds late. The
// test is "greater than", so with `level` 3 a saved 4 ends the wait and so does a saved 6.
bool PlayPastLevel(ScenarioRun& run, int level, float maxSeconds, const std::function<void()>& eachFrame) {
  float sinceRecord = 0.f;
  return run.screen.PlayUntil(
      [&] {
        // Runs before the answer, which may close the very window the caller is watching for.
        if (eachFrame) eachFrame();
        AnswerTheWindow(run);
        // Adds one frame for each call; the frames a tap steps inside AnswerTheWindow are not
        // counted.
        sinceRecord += ScenarioScreen::kFrame;
        if (sinceRecord < kRecordEverySeconds) return false;
        sinceRecord = 0.f;
        return Int(run.SavedRecord(), "pveLv") > level;
      },
      maxSeconds);
}

// The same item is listed under more than one parent path, and a path the page does not show is
// passed over without stepping a frame.
void HelpTheCannons(ScenarioRun& run, bool upgrades) {
  static constexpr const char* kSkills[] = {
      "downRect/bottomArea/scrollViewEx/Viewport/Content/UISkillPanelItem/SkillItem0",
      "downRect/bottomArea/skillPanel/scrollViewEx/Viewport/Content/UISkillPanelItem/SkillItem0",
      "downRect/bottomArea/scrollViewEx/Viewport/Content/UISkillPanelItem/SkillItem1",
      "downRect/bottomArea/skillPanel/scrollViewEx/Viewport/Content/UISkillPanelItem/SkillItem1",
  };
  static constexpr const char* kUpgrades[] = {
      "downRect/bottomArea/powerUpPanel/scrollViewEx_Power/Viewport/Content/UIPowerPanelItem/_upBtn",
      "downRect/bottomArea/batteryUpPanel/scrollViewEx_Battery/Viewport/Content/UIBatteryUpPanelItem/"
      "_unlockGo/"
      "_upBtn_1",
      "downRect/bottomArea/btnPanel/powerPanel/powerList/Viewport/Content/UIPowerPanelItem/_upBtn",
      "downRect/bottomArea/btnPanel/batteryPanel/batteryList/Viewport/Content/UIBatteryUpPanelItem/_unlockGo/"
      "_upBtn_1",
  };
  for (const char* path : kSkills)
    if (run.screen.WindowName().empty()) run.screen.TapOnPage(path);
  if (!upgrades) return;
  for (const char* path : kUpgrades)
    if (run.screen.WindowName().empty()) run.screen.TapOnPage(path);
}

// A wrong page or a missing button is a note that the move could not be tried; only a tap that led
// to another window, or to none, is a failed check.
bool OpenFromMainPage(ScenarioRun& run, std::string_view button, std::string_view window) {
  // A level won meanwhile runs its level-end road first; the player waits for it (and answers it).
  if (!run.screen.WindowName().empty())
    run.screen.PlayUntil(
        [&] {
          AnswerTheWindow(run);
          return run.screen.WindowName().empty();
        },
        kRoadMaxSeconds);
  if (run.screen.PageName() != kMainPage) {
    run.NotDone("the main page is not shown, so its " + std::string(button) + " cannot be tapped");
    return false;
  }
  if (!run.screen.TapOnPage(button)) {
    run.NotDone("the main page shows no " + std::string(button));
    return false;
  }
  // Twelve frames for the window to open before its name is read.
  run.screen.Play(0.6f);
  if (run.screen.WindowName() != window) {
    run.Check(false, std::string(button) + " opened " +
                         (run.screen.WindowName().empty() ? "nothing" : run.screen.WindowName()) +
                         " instead of " + std::string(window));
    return false;
  }
  return true;
}

// The page must be bare after a frame, so a window that opens as another closes is answered in
// turn. When the time runs out the function returns without a report, with the window still there.
void AnswerTheWindowsOverThePage(ScenarioRun& run) {
  constexpr float kAnswerSeconds = 30.f;
  run.screen.PlayUntil(
      [&] {
        if (run.screen.WindowName().empty()) return true;
        AnswerTheWindow(run);
        return false;
      },
      kAnswerSeconds);
}

void CloseTheWindow(ScenarioRun& run, std::string_view closeButton) {
  const std::string before = run.screen.WindowName();
  if (!run.screen.TapInWindow(closeButton)) run.screen.Back();
  run.screen.Play(0.6f);
  // Compares names: another window coming to the top counts as closed, while one of the same name
  // does not. With no window open at the start there was nothing to close, and the check passes.
  run.Check(run.screen.WindowName() != before || before.empty(), before + " does not close");
}

}  // namespace scenario

// The order is part of the scenario, because the steps share one player and one memory. The first
// expects a new player and remembers the login time, the levels need the main page the guide leads
// to, and the rebirth asks whether the vehicle was built before. The list is made once, at the
// first call, so the returned reference stays valid.
const std::vector<Scenario::Step>& Scenario::Steps() {
  using namespace scenario;
  static const std::vector<Step> steps = {
      {"first-start", FirstStart},
      {"guide", Guide},
      {"levels", Levels},
      {"shop", Shop},
      {"side-windows", SideWindows},
      {"activity", Activity},
      {"vehicle-and-skin", VehicleAndSkin},
      {"language", Language},
      {"restart-later", RestartLater},
      {"kill-during-save", KillDuringSave},
      {"network-loss", NetworkLoss},
      {"next-day", NextDay},
      {"rebirth", Rebirth},
  };
  return steps;
}
