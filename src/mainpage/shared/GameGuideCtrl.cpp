#include "mainpage/shared/GameGuideCtrl.h"

#include "data/player/PlayerMgr.h"

bool GameGuideCtrl::CheckComplete(GuideType type) const {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return false;
  for (const auto& record : players->player().hadGuideIds)
    if (record && record->guideType == type) return record->isComplete;
  return false;
}
