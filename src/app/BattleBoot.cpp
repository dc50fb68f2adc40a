/*
 * Brings up a battle level in a fixed order: first the hooks that battle code calls, then the
 * objects marked to outlive a scene change, and last the level itself through GameCtrl::Init. The
 * hooks go in before Init so that a level already finds them when it begins.
 */
#include "app/BattleBoot.h"

#include "app/ConnectBattleScreens.h"
#include "battle/boss/BossSkillCtrl.h"
#include "battle/cannons/AutoBallDeckModel.h"
#include "battle/cannons/DeckModel.h"
#include "battle/cannons/MagneticCtrl.h"
#include "battle/flow/BattleServices.h"
#include "battle/flow/GameCtrl.h"
#include "battle/map/CameraAdapter.h"
#include "battle/props/PropCtrl.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/skillbar/UISkillPanelItem.h"

namespace BattleBoot {

// Can run again: the hooks are simply overwritten, and the launcher is looked up by its tag before
// one is made.
void ConnectBattleParts() {
  BattleServices::Instance()->isGuideComplete = [](GuideType step) {
    // Without a guide controller each step counts as not complete.
    GameGuideCtrl* guide = GameGuideCtrl::Instance();
    return guide && guide->CheckComplete(step);
  };
  BattleServices::Instance()->initSkills = [] { UISkillPanelItem::RefillAll(); };
  PropCtrl::Instance();
  if (!engine::SceneObject::findWithTag("AutoBallDeck")) {
    engine::SceneObject* launcher = engine::SceneObject::create("AutoBallDeck");
    launcher->tag = "AutoBallDeck";
    launcher->addComponent<AutoBallDeckModel>();
    engine::SceneObject::keepAcrossScenes(launcher);
  }
}

void Start(int lv) {
  ConnectBattleScreens();
  ConnectBattleParts();
  if (auto scene = engine::Assets::load<engine::Template>(kSceneTemplate)) {
    engine::SceneObject* objects = engine::instantiate(*scene);
    engine::SceneObject::keepAcrossScenes(objects);
  } else {
    // A missing template is logged and the start goes on, so the camera and the level are still
    // set up.
    engine::Log::error(std::string("BattleBoot: the battle scene template ") + kSceneTemplate +
                       " is missing");
  }
  if (engine::Camera* camera = engine::Camera::main()) {
    // A camera that already carries the adapter keeps it, so a second Start does not stack
    // another.
    if (!camera->getComponent<Orvane::CameraAdapter>())
      camera->sceneObject().addComponent<Orvane::CameraAdapter>();
  }
  if (GameCtrl* game = GameCtrl::Instance()) game->Init(lv);
}

}  // namespace BattleBoot
