#pragma once
// The scenario's steps and what they share: where the screens' buttons are, and the player's record as
// the save file holds it.
#include <functional>
#include <string>
#include <string_view>

#include "app/Scenario.h"

namespace scenario {

inline constexpr std::string_view kMainPage = "UIMainPage_Skin1";
inline constexpr std::string_view kGuidePage = "UIMainPageGuide_Skin1";
inline constexpr std::string_view kFinger = "downRect/bottomArea/fingerGo";

// A currency of the record ({"x", "y"} or "x,y": x * 10^y) as a number; 0 when absent.
double Amount(const engine::SaveJson& record, std::string_view key);
int Int(const engine::SaveJson& record, std::string_view key);
bool GuideStepDone(const engine::SaveJson& record, int step);
int CannonLevel(const engine::SaveJson& record, int ballType);

// Taps the button a player presses in the window on top (the result windows' plain reward, the rating
// window's fifth star), if it has one and it is there to be hit; true when it tapped.
bool AnswerTheWindow(ScenarioRun& run);
// The battle goes on under the side screens, so a level may have ended meanwhile: the windows it opened
// are answered as the player answers them, until the page is bare again.
void AnswerTheWindowsOverThePage(ScenarioRun& run);
// Plays until the saved record's level passes `level`, answering the windows on the way (after
// `eachFrame`, which sees each frame first); false when the time ran out.
bool PlayPastLevel(ScenarioRun& run, int level, float maxSeconds,
                   const std::function<void()>& eachFrame = {});
// What a player does while the cannons fire and nothing asks for a tap, every `kHelpEverySeconds`: casts
// the skills the bar shows and, with `upgrades`, buys what the open panels offer.
inline constexpr float kHelpEverySeconds = 2.f;
void HelpTheCannons(ScenarioRun& run, bool upgrades);
// Opens a window from a main-page button; false (and a note) when the button or the window is missing.
bool OpenFromMainPage(ScenarioRun& run, std::string_view button, std::string_view window);
// Puts every piece the player has into the air vehicle from the build window, held add button; a vehicle
// completed so confirms its popup and is remembered as "vehicleBuilt".
void PutPiecesIn(ScenarioRun& run);
// Opens a bottom tab of the main page unless its panel shows already (a second tap folds it).
void OpenTab(ScenarioScreen& screen, std::string_view tab);
// Closes the window on top by its close button, else by the back key.
void CloseTheWindow(ScenarioRun& run, std::string_view closeButton);

void FirstStart(ScenarioRun& run);
void Guide(ScenarioRun& run);
void Levels(ScenarioRun& run);
void Shop(ScenarioRun& run);
void SideWindows(ScenarioRun& run);
void Activity(ScenarioRun& run);
void VehicleAndSkin(ScenarioRun& run);
void Language(ScenarioRun& run);
void RestartLater(ScenarioRun& run);
void KillDuringSave(ScenarioRun& run);
void NetworkLoss(ScenarioRun& run);
void NextDay(ScenarioRun& run);
void Rebirth(ScenarioRun& run);

}  // namespace scenario
