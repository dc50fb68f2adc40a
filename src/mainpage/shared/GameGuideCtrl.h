#pragma once
// The first-run guide's step records as the start-up and the screens query them. The steps themselves
// come with the guide; until then this is the query alone.
#include "core/MonoSingleton.h"
#include "data/tables/GameEnums.h"

class GameGuideCtrl : public Foundation::MonoSingleton<GameGuideCtrl> {
 public:
  // True when the player's guide records hold the step marked complete; false without an entry.
  bool CheckComplete(GuideType type) const;
};
