#pragma once
// What many battle parts look up: the event bus, the player manager once a player is loaded, and the map
// centre that shots, skills and bombs fly toward.
#include "battle/map/MapCtrl.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "engine/math/Vector3.h"

namespace battle::detail {

inline EventDispatcher& Events() {
  return *EventDispatcher::Instance();
}

// Null until a player is loaded.
inline PlayerMgr* Players() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players : nullptr;
}

// The origin when there is no map controller.
inline engine::Vector3 MapCentre() {
  MapCtrl* map = MapCtrl::Instance();
  return map ? map->CenterPos : engine::Vector3::zero();
}

}  // namespace battle::detail
