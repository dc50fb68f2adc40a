#include "app/BattleBoot.h"

#include "battle/BattleServices.h"
#include "battle/BossSkillCtrl.h"
#include "battle/CameraAdapter.h"
#include "battle/DeckModel.h"
#include "battle/GameCtrl.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "windows/BattleScreens.h"

namespace BattleBoot {

// The map controller hands the ring over on every map; the ring is the one the template made, given its
// model when the template lacks it.
void ConnectCannonRing() {
  BattleServices::Instance()->initDeck = [](engine::SceneObject& deck, const std::string& unlockBall) {
    DeckModel* ring = deck.getComponent<DeckModel>();
    if (!ring) ring = deck.addComponent<DeckModel>();
    ring->Init(unlockBall);
  };
}

void Start(int lv) {
  ConnectBattleScreens();
  ConnectCannonRing();
  BossSkillCtrl::Connect();
  if (auto scene = engine::Assets::load<engine::Template>(kSceneTemplate)) {
    engine::SceneObject* objects = engine::instantiate(*scene);
    engine::SceneObject::keepAcrossScenes(objects);
  } else {
    engine::Log::error(std::string("BattleBoot: the battle scene template ") + kSceneTemplate +
                       " is missing");
  }
  if (engine::Camera* camera = engine::Camera::main()) {
    if (!camera->getComponent<Orvane::CameraAdapter>())
      camera->sceneObject().addComponent<Orvane::CameraAdapter>();
  }
  if (GameCtrl* game = GameCtrl::Instance()) game->Init(lv);
}

}  // namespace BattleBoot
