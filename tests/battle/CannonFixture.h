#pragma once
// A fought level on the small battle set, with the shipped cannon ring, shot templates and their
// animations, and the ring wired as the program wires it. Cases change the player's cannons and their
// records in place.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "app/BattleBoot.h"
#include "battle/cannons/BallDeckModel.h"
#include "battle/cannons/DeckModel.h"
#include "battle/shots/BasicsModel.h"
#include "engine/app/Engine.h"
#include "engine/scene/SceneTree.h"

namespace battletest {

class CannonFixture : public BattleFixture {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    BattleFixture::SetUp();
    CopyShipped("Prefabs/balldeck.template.json");
    for (const char* shot : {"general", "shot", "laser", "ice", "energy", "flame", "rocket", "light"})
      CopyShipped(std::string("Prefabs/Basics/") + shot + ".template.json");
    CopyShipped("Spine/energy.skel.json");
  }

  void StartLevel(int lv = 1) {
    Boot();
    Game().Init(lv);
    RunUntilFighting();
  }

  // The level keeps fighting with nothing to hit: shots fly on and no erase can win it.
  void NoTarget() {
    Maps().DestoryAllCellModel();
    harness->step(kFrame);
  }

  DeckModel& Deck() {
    engine::SceneObject* deck = engine::SceneObject::findWithTag("Deck");
    EXPECT_NE(deck, nullptr);
    return *deck->getComponent<DeckModel>();
  }
  BallDeckModel& Cannon(BallType type) { return *Deck().Cannon(type); }

  // Only these kinds in play, at level 1, from the next map start on (applied to the ring at once).
  void OnlyCannons(const std::vector<BallType>& kinds) {
    auto& decks = Players().player().ballDecks;
    decks.clear();
    for (BallType k : kinds) {
      decks.set(k, 1);
      Players().PlayerBallUpgrade(k, 1);
    }
    Deck().Init("");
  }
  // The player's current record of a kind, changed in place by the case.
  Ball& Record(BallType type) { return *Players().GetPlayerCurrentBall(type); }

  // Shots flying now: spawned shot objects stand at the scene root.
  std::vector<BasicsModel*> FlyingShots() {
    std::vector<BasicsModel*> out;
    for (engine::Transform* root : harness->engine().sceneTree().roots()) {
      engine::SceneObject& o = root->sceneObject();
      if (!o.activeSelf()) continue;
      if (auto* shot = o.getComponent<BasicsModel>(); shot && shot->IsMoving()) out.push_back(shot);
    }
    return out;
  }

  // Steps fixed 1/60 s frames, recording for each frame the shots fired in it.
  std::vector<int> ShotsPerFrame(int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      const int before = ShotsFiredSoFar();
      harness->step(kFrame);
      out.push_back(ShotsFiredSoFar() - before);
    }
    return out;
  }

 protected:
  void CopyShipped(const std::string& relative) {
    std::ifstream in(ShippedAssets() / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    WriteFile(relative, text.str());
  }
};

}  // namespace battletest
