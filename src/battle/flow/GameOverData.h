#pragma once
// The result of a won or lost level, handed to the boss result window.
#include "core/Long2.h"
#include "data/tables/GameEnums.h"

struct GameOverData {
  int lv = 0;  // the level just won: the player's level at the win, not wrapped
  GameState gameState = GameState::none;
  Foundation::Long2 rewardNum;
  int curPlayerLv = 0;  // not set by the battle
};
