#include <memory>

#include "app/tour/TourStops.h"
#include "battle/flow/BattleServices.h"
#include "battle/flow/GameOverData.h"
#include "data/player/PlayerMgr.h"

namespace {

// The level's road opens these windows through its hooks as a level ends.
void OpenLevelEnd() {
  if (auto& open = BattleServices::Instance()->openLevelEndWindow) open(nullptr);
}

void OpenBossResult() {
  auto result = std::make_shared<GameOverData>();
  if (PlayerMgr* players = PlayerMgr::Instance(); players && players->GetPlayer())
    result->lv = players->player().pveLv;
  if (auto& open = BattleServices::Instance()->openGameResultWindow) open(result);
}

}  // namespace

void AddResultTourStops(ScreenTour& tour) {
  tour.Add("level-end", [](TourScript& script) {
    EnterMainPage(script);
    script.Do(OpenLevelEnd);
  });
  tour.Add("boss-result", [](TourScript& script) {
    EnterMainPage(script);
    script.Do(OpenBossResult);
  });
}
