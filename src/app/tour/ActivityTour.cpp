/*
 * Registers two tour stops, one for the activity list and one for the result of an activity run.
 * Both scripts enter the main page and open the list; the second then starts a run from it and
 * ends that run after a second.
 */
#include "app/tour/TourStops.h"

#include "battle/flow/GameCtrl.h"
#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/activity/UIActivityWindow.h"
#include "windows/activity/UIGameResultWindow_Activity.h"

namespace {

// As the main page's activity button opens the list.
void OpenActivities() {
  if (UIController* ui = UIController::Instance())
    ui->OpenWindow<UIActivityWindow>(UIPrefabPath::UI_ActivityWindow, {}, true);
}

// As the activity bar ends a run whose time is up.
void EndTheRun() {
  GameCtrl* game = GameCtrl::Instance();
  // With no activity running there is no config to end, so no result window opens.
  if (!game || !game->m_currentActivityConfig) return;
  PlayerMgr::Instance()->OnActivityProgressEnd(game->m_currentActivityConfig->id);
  if (UIController* ui = UIController::Instance())
    ui->OpenWindow<UIGameResultWindow_Activity>(UIPrefabPath::UI_GameResultWindow_Activity, {}, true);
  BaseEventArgs next(EnumEventType::Event_Game_Next);
  EventDispatcher::Instance()->TriggerEvent(next);
}

}  // namespace

void AddActivityTourStops(ScreenTour& tour) {
  tour.Add("activities", [](TourScript& script) {
    EnterMainPage(script);
    script.Do(OpenActivities);
  });
  tour.Add("activity-result", [](TourScript& script) {
    EnterMainPage(script);
    // The first wait gives the list time to show its button, since a tap on an inactive object
    // fails the stop.
    script.Do(OpenActivities)
        .Wait(0.5)
        .Tap("StartBtn")
        .Wait(1.0)
        .Do(EndTheRun)
        .Wait(UIGameResultWindow_Activity::kGainDelaySeconds);
  });
}
