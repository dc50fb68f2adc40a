/*
 * Registers three tour stops for windows opened over the main page through the hooks of
 * BattleServices. A hook that is not set opens nothing, and the picture then shows what was
 * already on screen.
 */
#include <memory>

#include "app/tour/TourStops.h"
#include "battle/flow/BattleServices.h"
#include "battle/flow/GameOverData.h"
#include "data/player/PlayerMgr.h"
#include "windows/result/UIGameResultWindow.h"

namespace {

// The level's road opens these windows through its hooks as a level ends.
void OpenLevelEnd() {
  if (auto& open = BattleServices::Instance()->openLevelEndWindow) open(nullptr);
}

void OpenBossResult() {
  auto result = std::make_shared<GameOverData>();
  // Without a player the result keeps its default level.
  if (PlayerMgr* players = PlayerMgr::Instance(); players && players->GetPlayer())
    result->lv = players->player().pveLv;
  if (auto& open = BattleServices::Instance()->openGameResultWindow) open(result);
}

void OpenLoading() {
  if (auto& open = BattleServices::Instance()->openLoadingWindow) open();
}

}  // namespace

void AddResultTourStops(ScreenTour& tour) {
  tour.Add("level-end", [](TourScript& script) {
    EnterMainPage(script);
    script.Do(OpenLevelEnd);
  });
  tour.Add("boss-result", [](TourScript& script) {
    EnterMainPage(script);
    script.Do(OpenBossResult).Wait(UIGameResultWindow::kGainDelaySeconds);  // its gain button shows
  });
  tour.Add("loading", [](TourScript& script) {
    EnterMainPage(script);
    // The tour's settling time comes on top, so the picture is taken 0.4 s plus kSettleSeconds or
    // slightly more after the opening.
    script.Do(OpenLoading).Wait(0.4);
  });
}
