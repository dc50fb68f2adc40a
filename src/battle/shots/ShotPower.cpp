/*
 * Turns a record's radius into whole-number erase power, reading the player's and the mode's
 * current values at every call.
 */
#include "battle/shots/ShotPower.h"

#include "battle/flow/GameCtrl.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/MapMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "engine/core/Cast.h"

int ShotPower(int radius) {
  auto power = PowerInfoMgr::Instance()->GetPower(PowerType::power);
  const float lineBonus = power ? power->num : 0.f;
  PlayerMgr* players = PlayerMgr::Instance();
  const int rebirths = players && players->GetPlayer() ? players->GetReincarnationCount() : 0;
  const float coe = MapMgr::Instance()->GetBornDifficultyCoe(rebirths);
  int p = engine::truncToInt32((static_cast<float>(radius) + lineBonus) * coe);
  GameCtrl* game = GameCtrl::Instance();
  // Works on the power already cut to a whole number: 18.75 enters as 18, and with zoom 0.5 and
  // bonus 5 gives 11.5, so 11.
  if (game && game->m_gameModel == GameModel::activity && game->m_activityParaConfig)
    p = engine::truncToInt32(game->m_activityParaConfig->zoomCoe *
                             static_cast<float>(p + game->m_currentActivityPower));
  return p;
}
