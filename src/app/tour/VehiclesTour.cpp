#include <any>

#include "app/tour/TourStops.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/build/UIBuildWindow.h"
#include "windows/ranking/UIRankingWindow.h"

namespace {

// As the main page's build button opens it, with a few pieces to spend.
void OpenBuildWindow() {
  if (PlayerMgr* players = PlayerMgr::Instance()) players->player().buildPieceCount = 12;
  if (UIController* ui = UIController::Instance()) ui->OpenPopup<UIBuildWindow>(UIPrefabPath::UI_BuildWindow);
}

// As the main page's ranking button opens it: its items slide away first.
void OpenRankingWindow() {
  EventArgsTwo<bool, bool> away(EnumEventType::Event_MainPage_ItemAnimation, false, false);
  EventDispatcher::Instance()->TriggerEvent(away);
  if (UIController* ui = UIController::Instance())
    ui->OpenWindow<UIRankingWindow>(UIPrefabPath::UI_RankingWindow, std::any(false), false, true);
}

}  // namespace

void AddVehiclesTourStops(ScreenTour& tour) {
  tour.Add("build", [](TourScript& script) {
    EnterMainPage(script);
    script.Do(OpenBuildWindow);
  });
  tour.Add("ranking", [](TourScript& script) {
    EnterMainPage(script);
    script.Do(OpenRankingWindow);
  });
  tour.Add("rival-page", [](TourScript& script) {
    EnterMainPage(script);
    script.Do(OpenRankingWindow).Wait(0.5).Tap("seeBtn");
  });
}
