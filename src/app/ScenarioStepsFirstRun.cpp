// The first run: the start on an empty folder, the guide to its end, levels won by the cannons' fire, and
// the first cycle's end.
#include <string>

#include "app/AutoPlayTaps.h"
#include "app/ScenarioSteps.h"
#include "data/tables/MapMgr.h"
#include "device/GamePlayerDouble.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace scenario {

namespace {

constexpr int kLastGuideStep = 103;
constexpr int kGeneralCannon = 1;
// The finger shows this long before the player follows it: it slides in first.
constexpr float kFingerRestSeconds = 0.4f;
constexpr float kGuideMaxSeconds = 1500.f;
constexpr float kLevelMaxSeconds = 600.f;
// The data set's first-day rating level.
constexpr int kFirstRatingLevel = 5;
// The last map's burst, the loading window and the new-weapon window's stay take a few seconds.
constexpr float kNewWeaponMaxSeconds = 30.f;

struct FingerWatch {
  float shown = 0.f;

  // True once the finger has shown long enough to be followed; `point` is where it points now.
  bool Settled(ScenarioScreen& screen, engine::Vector2& point) {
    engine::SceneObject* finger = screen.ShownOnPage(kFinger);
    if (!finger) {
      shown = 0.f;
      return false;
    }
    point = AutoPlayTaps::ScreenPointOf(*finger);
    shown += ScenarioScreen::kFrame;
    return shown >= kFingerRestSeconds;
  }
};

// The first day's rating prompt comes after level 5, which the guide or the levels after it pass.
void CheckTheRating(ScenarioRun& run, const engine::SaveJson& record) {
  if (Int(record, "pveLv") <= kFirstRatingLevel) return;
  run.Check(Int(record, "pingFenCount") == 1, "the rating window was offered " +
                                                  std::to_string(Int(record, "pingFenCount")) +
                                                  " times on the first day, not once");
  run.Check(Int(record, "pingFenNum") == 5,
            "five stars left the answer at " + std::to_string(Int(record, "pingFenNum")) + ", not 5");
  run.Check(!run.devices.platform->callsTo("showComment").empty(), "five stars asked for no store review");
}

}  // namespace

void OpenTab(ScenarioScreen& screen, std::string_view tab) {
  const bool cannons = tab.find("battery") != std::string_view::npos;
  const char* panel =
      cannons ? "downRect/bottomArea/btnPanel/batteryPanel" : "downRect/bottomArea/btnPanel/powerPanel";
  if (!screen.ShownOnPage(panel)) screen.TapOnPage(tab);
}

void FirstStart(ScenarioRun& run) {
  run.Check(run.screen.PageName() == kGuidePage,
            "a new player's first page is " + run.screen.PageName() + ", not the guide page");
  const auto record = run.screen.SavedRecord();
  run.Check(record.has_value(), "the start-up wrote no readable save");
  if (!record) return;
  run.Check(Int(*record, "pveLv") == 1,
            "a new player starts on level " + std::to_string(Int(*record, "pveLv")));
  run.Check(!GuideStepDone(*record, kLastGuideStep), "a new player's guide is already done");
  run.remembered["firstLoginTime"] = record->value("firstLoginTime", "");
}

// Follows the finger wherever it points, taps the map when the first hint asks for it, takes the boss
// result's reward by its video button and answers the other windows as a player does.
void Guide(ScenarioRun& run) {
  ScenarioScreen& screen = run.screen;
  FingerWatch finger;
  bool videoTaken = false;
  float sinceHelp = 0.f;
  run.devices.platform->queueReward(device::AdOutcome::Twice);
  const bool done = screen.PlayUntil(
      [&] {
        if (screen.PageName() == kMainPage) return true;
        engine::Vector2 point;
        const std::string window = screen.WindowName();
        if (window == "UIFXClickMapModel_Bg") {
          if (!screen.TapInWindow("bgRect")) screen.TapOnPage("bgRect");
          screen.Play(0.5f);
        } else if (window == "UIGameResultWindow" && !videoTaken && screen.ShownInWindow("Bg/VideoBtn")) {
          screen.Play(1.f);
          screen.TapInWindow("Bg/VideoBtn");
          videoTaken = true;
        } else if (finger.Settled(screen, point)) {
          screen.TapAt(point);
          finger = {};
        } else if (!AnswerTheWindow(run) && !screen.ShownOnPage(kFinger) &&
                   (sinceHelp += ScenarioScreen::kFrame) >= kHelpEverySeconds) {
          // The guide's last step unlocks a cannon with the money saved up meanwhile.
          HelpTheCannons(run, false);
          sinceHelp = 0.f;
        }
        return false;
      },
      kGuideMaxSeconds);
  run.Check(done, "the guide did not reach the main page within " + std::to_string(int(kGuideMaxSeconds)) +
                      " s; it stands on the page " + screen.PageName() + " with the window '" +
                      screen.WindowName() + "', the time scale at " +
                      std::to_string(engine::Time::timeScale()));
  if (!videoTaken) run.NotDone("no boss result window with its video button came during the guide");
  const engine::SaveJson record = run.SavedRecord();
  run.Check(GuideStepDone(record, kLastGuideStep), "the saved record does not hold the guide's last step");
  run.Check(CannonLevel(record, kGeneralCannon) >= 1, "the general cannon is not owned after the guide");
  run.Check(Int(record, "pveLv") >= 5, "the guide ends before level 5");
  const int rewardAds = static_cast<int>(run.devices.platform->callsTo("showTreskRewardAd").size());
  if (videoTaken) run.Check(rewardAds >= 1, "the boss result's video button showed no rewarded ad");
}

// Two levels by the cannons' fire, with an upgrade bought from the cannon row, a skill cast from the
// bar and a prop used; the level-end window's interstitial pauses and mutes, and both come back.
void Levels(ScenarioRun& run) {
  ScenarioScreen& screen = run.screen;
  if (screen.PageName() != kMainPage) {
    run.NotDone("the levels need the main page, which the guide did not reach");
    return;
  }
  const engine::SaveJson before = run.SavedRecord();
  const int level = Int(before, "pveLv");
  if (screen.TapOnPage("downRect/bottomArea/batteryBtn")) {
    screen.Play(0.5f);
    const std::string row = "downRect/bottomArea/btnPanel/batteryPanel/batteryList/Viewport/Content/";
    if (!screen.TapOnPage(row + "UIBatteryUpPanelItem/_unlockGo/_upBtn_1"))
      run.NotDone("the cannon tab shows no upgrade button");
    screen.Play(0.5f);
    screen.TapOnPage("downRect/bottomArea/btnPanel/closePanelBtn");
  } else {
    run.NotDone("the main page shows no cannon tab");
  }
  const engine::SaveJson upgraded = run.SavedRecord();
  run.Check(CannonLevel(upgraded, kGeneralCannon) > CannonLevel(before, kGeneralCannon) ||
                Amount(upgraded, "money") < Amount(before, "money"),
            "the cannon row's upgrade changed neither the cannon nor the money");
  const std::string skill = "downRect/bottomArea/scrollViewEx/Viewport/Content/UISkillPanelItem/SkillItem0";
  if (!screen.TapOnPage(skill)) run.NotDone("the skill bar shows no skill to cast");
  if (screen.TapOnPage("downRect/bottomArea/propBtn")) {
    screen.Play(0.5f);
    const std::string prop =
        "downRect/bottomArea/btnPanel/propPanel/propList/Viewport/Content/UIPropUpPanelItem/";
    if (!screen.TapOnPage(prop + "_useBtn") && !screen.TapOnPage(prop + "_vedioBtn"))
      run.NotDone("the prop tab shows no prop to use");
    screen.Play(0.5f);
    screen.TapOnPage("downRect/bottomArea/btnPanel/closePanelBtn");
  }
  run.devices.platform->queueInter(device::AdOutcome::Success, 0.5);
  bool pausedForAd = false;
  bool mutedForAd = false;
  for (int played = 0; played < 2; ++played) {
    float sinceHelp = 0.f;
    const bool won = PlayPastLevel(run, level + played, kLevelMaxSeconds, [&] {
      if (screen.WindowName() == "UILevelEndWindow" && engine::Time::timeScale() == 0.f) {
        pausedForAd = true;
        if (engine::AudioListener::volume() == 0.f) mutedForAd = true;
      }
      if (!screen.WindowName().empty() || (sinceHelp += ScenarioScreen::kFrame) < kHelpEverySeconds) return;
      sinceHelp = 0.f;
      HelpTheCannons(run, true);
      OpenTab(screen, played % 2 == 0 ? "downRect/bottomArea/batteryBtn" : "downRect/bottomArea/powerBtn");
    });
    run.Check(won, "level " + std::to_string(level + played) + " was not won by the cannons within " +
                       std::to_string(int(kLevelMaxSeconds)) + " s");
    if (!won) break;
  }
  screen.Play(1.f);
  run.Check(pausedForAd, "the level-end window did not hold the game");
  run.Check(engine::Time::timeScale() == 1.f, "the time scale is not restored after the level-end window");
  run.Check(mutedForAd, "the game's sound went on under the interstitial");
  run.Check(engine::AudioListener::volume() == 1.f, "the sound did not come back after the interstitial");
  run.Check(!run.devices.platform->callsTo("showTreskInterAd").empty(), "no interstitial was asked for");
  const engine::SaveJson after = run.SavedRecord();
  run.Check(Int(after, "pveLv") >= level + 2, "the saved level did not move on by two");
  CheckTheRating(run, after);
}

// The levels to the end of the first cycle: the last map's level-end fills its bar and the new-weapon
// window opens over the loading window; its confirm leads into the second cycle.
void Rebirth(ScenarioRun& run) {
  ScenarioScreen& screen = run.screen;
  if (screen.PageName() != kMainPage) {
    run.NotDone("the rebirth needs the main page");
    return;
  }
  const int lastMap = MapMgr::Instance()->maxMapId;
  const int start = Int(run.SavedRecord(), "pveLv");
  if (start > lastMap) {
    run.NotDone("the player is past the first cycle already");
    return;
  }
  bool weaponShown = false;
  for (int level = start; level <= lastMap; ++level) {
    float sinceHelp = 0.f;
    const bool won = PlayPastLevel(run, level, kLevelMaxSeconds, [&] {
      if (screen.WindowName() == "UINewWeaponWindow") weaponShown = true;
      if (!screen.WindowName().empty() || (sinceHelp += ScenarioScreen::kFrame) < kHelpEverySeconds) return;
      sinceHelp = 0.f;
      HelpTheCannons(run, true);
      OpenTab(screen, level % 2 == 0 ? "downRect/bottomArea/batteryBtn" : "downRect/bottomArea/powerBtn");
    });
    if (!won) {
      run.Check(false, "level " + std::to_string(level) + " was not won by the cannons within " +
                           std::to_string(int(kLevelMaxSeconds)) + " s");
      return;
    }
  }
  const bool back = screen.PlayUntil(
      [&] {
        if (screen.WindowName() == "UINewWeaponWindow") weaponShown = true;
        AnswerTheWindow(run);
        // The level is saved as passed before the last map's burst, and the loading window comes after it.
        return weaponShown && screen.WindowName().empty() && screen.PageName() == kMainPage;
      },
      kNewWeaponMaxSeconds);
  run.Check(weaponShown, "the first cycle's last map opened no new-weapon window");
  run.Check(back, "the main page did not come back after the new-weapon window");
  const engine::SaveJson record = run.SavedRecord();
  // The cycle's boss maps paid pieces: enough, with those put in before, for the first vehicle.
  if (!run.remembered.value("vehicleBuilt", false)) {
    PutPiecesIn(run);
    if (!run.remembered.value("vehicleBuilt", false))
      run.NotDone("vehicle 1 is not complete after the first cycle: " +
                  std::to_string(Int(run.SavedRecord(), "buildPieceCount")) + " pieces left");
  }
  run.Check(Int(record, "pveLv") == lastMap + 1, "after the last map the saved level is " +
                                                     std::to_string(Int(record, "pveLv")) + ", not " +
                                                     std::to_string(lastMap + 1));
}

}  // namespace scenario
