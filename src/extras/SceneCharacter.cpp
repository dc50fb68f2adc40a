/*
 * Ties a scene object to an animation control and passes calls on to one or the other. The
 * constructor picks the control and, for the main player, wires the mover and the camera.
 * Placement and visibility calls go through the object handle and need a live object, while
 * animation calls go through behavior() and do nothing when it gives null. Release ends the use of
 * the wrapper.
 */
#include "extras/SceneCharacter.h"

#include "engine/render/Camera.h"
#include "extras/CharAnimCtrl.h"
#include "extras/CharAnimatorCtrl.h"
#include "extras/MainCameraCtrl.h"
#include "extras/SimpleMoveController.h"
#include "ui/MethodExtension.h"

namespace PelkFramework {

SceneCharacter::SceneCharacter(std::string path, engine::SceneObject* entity, AnimCtrlEnum animCtrlEnum,
                               bool isMainPlayer)
    : PrefabPath(std::move(path)),
      animCtrlEnum_(animCtrlEnum),
      isMainPlayer_(isMainPlayer),
      gameObject_(entity) {
  // Any value other than CharAnimation gets the animator control. It is made before the mover
  // below, which is initialised with it.
  if (animCtrlEnum == AnimCtrlEnum::CharAnimation) {
    animCtrl_ = std::make_shared<CharAnimCtrl>(entity);
  } else {
    animCtrl_ = std::make_shared<CharAnimatorCtrl>(entity);
  }
  if (!isMainPlayer || !entity) return;
  if (auto* mover = MethodExtension::GetOrAddComponent<SimpleMoveController>(entity, "")) {
    mover->Init(animCtrl_);
    moveController_ = engine::Handle<SimpleMoveController>(mover);
  }
  // The framework's main camera control follows the main player.
  if (engine::Camera* camera = engine::Camera::main()) {
    // A main camera without a MainCameraCtrl is left as it is.
    if (auto* orbit = camera->getComponent<MainCameraCtrl>())
      orbit->target = engine::Handle<engine::SceneObject>(entity);
  }
}

// Gives null once the object is gone or released, unlike the accessors below, which dereference
// the handle directly.
engine::Transform* SceneCharacter::transform() const {
  engine::SceneObject* object = gameObject_.get();
  return object ? &object->transform() : nullptr;
}

engine::Vector3 SceneCharacter::Position() const {
  return gameObject_->transform().position();
}

void SceneCharacter::SetPosition(engine::Vector3 value) {
  gameObject_->transform().setPosition(value);
}

engine::Vector3 SceneCharacter::Rotation() const {
  return gameObject_->transform().localEulerAngles();
}

void SceneCharacter::SetRotation(engine::Vector3 degrees) {
  gameObject_->transform().setLocalEulerAngles(degrees);
}

engine::Vector3 SceneCharacter::Direction() const {
  return gameObject_->transform().forward();
}

void SceneCharacter::SetDirection(engine::Vector3 value) {
  gameObject_->transform().setForward(value);
}

bool SceneCharacter::Visible() const {
  return gameObject_->activeSelf();
}

void SceneCharacter::SetVisible(bool value) {
  gameObject_->setActive(value);
}

// Keeps the current height: from (1, 2, 3), the call (5, 7) moves to (5, 2, 7).
void SceneCharacter::SetPosition2D(float x, float z) {
  const engine::Vector3 at = Position();
  SetPosition(engine::Vector3(x, at.y, z));
}

// x and z form a facing direction on the ground plane, not angles: (1, 0) faces along +x. The zero
// y keeps the character from tilting.
void SceneCharacter::SetRotation2D(float x, float z) {
  SetDirection(engine::Vector3(x, 0.f, z));
}

// The transform is reset while the handle still reaches the object, and the handle is cleared
// last. The object is not destroyed here, and animCtrl_ stays set.
void SceneCharacter::Release() {
  if (engine::SceneObject* object = gameObject_.get()) {
    object->transform().setPosition(engine::Vector3());
    object->transform().setRotation(engine::Quaternion::identity());
  }
  if (animCtrl_) animCtrl_->Release();
  gameObject_ = {};
}

void SceneCharacter::PlayAnimation(std::string_view animName) {
  if (auto* b = behavior()) b->PlayAnimation(animName);
}

// Without a behavior the callback is discarded and never called, so a caller must not rely on it
// to continue.
void SceneCharacter::PlayAnimation(std::string_view animName, Callback callback) {
  if (auto* b = behavior()) b->PlayAnimation(animName, std::move(callback));
}

void SceneCharacter::PlayAnimation(int animState) {
  if (auto* b = behavior()) b->PlayAnimation(animState);
}

void SceneCharacter::PlayAnimation(int animState, Callback callback) {
  if (auto* b = behavior()) b->PlayAnimation(animState, std::move(callback));
}

void SceneCharacter::StopPlay() {
  if (auto* b = behavior()) b->StopPlay();
}

}  // namespace PelkFramework
