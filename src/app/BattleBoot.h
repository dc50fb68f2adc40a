#pragma once
// The battle's part of the start-up, after GameBoot::Run: the screens of the level-end road, the battle's
// scene objects (the background with its adapter, the camera adapter on the battle camera), then the
// player's level. The first screen, when there is one, opens before it, so the level runs under it.
namespace BattleBoot {

inline constexpr const char* kSceneTemplate = "Prefabs/Battle/BattleScene";

void Start();
// The map controller's hand-over of the cannon ring to the ring's model; part of Start.
void ConnectCannonRing();

}  // namespace BattleBoot
