/*
 * Turns the two axis values into a move on the ground plane each frame, hands it to the character
 * controller and turns the object to face it. start caches the camera's object and the controller
 * in handles, and update skips the step whose handle is empty.
 */
#include "extras/SimpleMoveController.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace PelkFramework {

void SimpleMoveController::start() {
  if (engine::Camera* camera = engine::Camera::main()) {
    mainCamTransform = engine::Handle<engine::SceneObject>(&camera->sceneObject());
  }
  charCtrl = engine::Handle<engine::CharacterController>(getComponent<engine::CharacterController>());
}

void SimpleMoveController::Play(int state) {
  // A null animCtrl, or one that is not an IAnimBehavior, makes the cast yield null, so moving
  // works without animation.
  if (auto* behavior = dynamic_cast<IAnimBehavior*>(animCtrl.get())) behavior->PlayAnimation(state);
}

void SimpleMoveController::update() {
  h = engine::Input::getAxis("Horizontal");
  v = engine::Input::getAxis("Vertical");
  moveVec = engine::Vector3(h, 0.f, v);
  // Returning here also keeps a zero vector away from lookRotation, which would have no direction
  // to face.
  if (h == 0.f && v == 0.f) {
    Play(AnimCurveEnum::Idle);
    return;
  }
  Play(AnimCurveEnum::Run);
  if (engine::SceneObject* camera = mainCamTransform.get()) {
    // Only the yaw is taken, so a camera looking down does not tilt the move into the ground.
    moveVec = engine::Quaternion::euler(0.f, camera->transform().eulerAngles().y, 0.f) * moveVec;
  }
  const float dt = engine::Time::deltaTime();
  if (engine::CharacterController* mover = charCtrl.get()) mover->move(moveVec * speed * dt);
  engine::Transform& self = transform();
  // The factor reaches 1 at a dt of 0.01: a 0.016 s frame turns fully at once, a 0.005 s frame
  // goes half way.
  self.setRotation(engine::Quaternion::slerp(self.rotation(), engine::Quaternion::lookRotation(moveVec),
                                             std::min(dt * 100.f, 1.f)));
}

}  // namespace PelkFramework
