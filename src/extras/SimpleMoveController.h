#pragma once
// Moves the main player with the two movement axes relative to the main camera's yaw, turning it toward
// the move and playing Run, or Idle when no axis is held.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "extras/CharacterAnimation.h"

namespace PelkFramework {

class SimpleMoveController : public engine::Behaviour {
 public:
  void Init(std::shared_ptr<IAnimCtrl> ctrl) { animCtrl = std::move(ctrl); }

  float speed = 5.f;
  float h = 0.f, v = 0.f;
  engine::Vector3 moveVec;

 protected:
  void start() override;
  void update() override;

 private:
  void Play(int state);

  engine::Handle<engine::SceneObject> mainCamTransform;
  engine::Handle<engine::CharacterController> charCtrl;
  std::shared_ptr<IAnimCtrl> animCtrl;
};

}  // namespace PelkFramework
