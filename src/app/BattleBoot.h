#pragma once
// The launcher's first level: the screens of the level-end road, the battle's
// scene objects (the background with its adapter, the camera adapter on the battle camera), then the
// player's level. The first screen, when there is one, opens before it, so the level runs under it.
namespace BattleBoot {

inline constexpr const char* kSceneTemplate = "Prefabs/Battle/BattleScene";

// lv: a level of the ladder, -1 the player's.
void Start(int lv = -1);
// The guide query, the prop controller and the bomb launcher; part of Start.
void ConnectBattleParts();

}  // namespace BattleBoot
