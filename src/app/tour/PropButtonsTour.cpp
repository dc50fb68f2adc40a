#include <memory>

#include "app/tour/TourStops.h"
#include "data/player/PlayerMgr.h"

namespace {

// The guide's last step, the bomb: from it on the floating prop buttons come.
void CompleteBombGuideStep() {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return;
  auto step = std::make_shared<GuidePlayer>();
  step->guideType = GuideType::UseBoomProp_302;
  step->isComplete = true;
  players->player().hadGuideIds.push_back(step);
}

}  // namespace

void AddPropButtonTourStops(ScreenTour& tour) {
  tour.Add("prop-buttons", [](TourScript& script) {
    script.Do(CompleteBombGuideStep);
    EnterMainPage(script);
    // The last of the timed buttons comes 9 s into the level.
    script.Wait(10.0);
  });
}
