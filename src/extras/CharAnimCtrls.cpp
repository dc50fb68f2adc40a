/*
 * Drives a character's animation through an engine component that the constructor takes from the
 * object and keeps in a handle. One controller plays clips by name on a component that must
 * already be there; the other goes through GetOrAddComponent, gives the animator a state machine
 * and then switches states by writing parameters. Playback calls resolve the handle afresh and do
 * nothing when it gives null.
 */
#include <string>

#include "core/AssetLoader.h"
#include "extras/CharAnimCtrl.h"
#include "extras/CharAnimatorCtrl.h"
#include "ui/MethodExtension.h"

CharAnimCtrl::CharAnimCtrl(engine::SceneObject* entity) {
  if (entity)
    animation_ = engine::Handle<engine::ClipAnimation>(entity->getComponent<engine::ClipAnimation>());
}

void CharAnimCtrl::Release() {
  if (engine::ClipAnimation* clips = animation_.get(); clips && clips->isPlaying()) clips->stop();
  animation_ = {};
}

void CharAnimCtrl::PlayAnimation(std::string_view animName) {
  if (engine::ClipAnimation* clips = animation_.get()) clips->play(animName);
}

void CharAnimCtrl::PlayAnimation(std::string_view animName, Callback) {
  PlayAnimation(animName);
}

void CharAnimCtrl::StopPlay() {
  if (engine::ClipAnimation* clips = animation_.get()) clips->stop();
}

namespace PelkFramework {

CharAnimatorCtrl::CharAnimatorCtrl(engine::SceneObject* entity) {
  if (!entity) return;
  engine::Animator* animator = MethodExtension::GetOrAddComponent<engine::Animator>(entity, "");
  if (!animator) return;
  animator_ = engine::Handle<engine::Animator>(animator);
  // An object named "hero" loads "Arts/Animator/hero.controller", so it must already carry its
  // model's name here.
  animator->setRuntimeAnimatorController(::Foundation::AssetLoader::Load<engine::AnimatorController>(
      std::string(kModelAnimatorPath) + entity->name() + ".controller"));
  animator->cullingMode = engine::AnimatorCullingMode::AlwaysAnimate;
  animator->updateMode = engine::AnimatorUpdateMode::Normal;
}

void CharAnimatorCtrl::Release() {
  // Runs before the handle is cleared, since StopPlay reaches the animator through it.
  StopPlay();
  animator_ = {};
}

void CharAnimatorCtrl::PlayAnimation(int animState) {
  if (engine::Animator* animator = animator_.get())
    animator->setInteger(AnimCurveNames::IAnimName, animState);
}

void CharAnimatorCtrl::PlayAnimation(int animState, Callback) {
  PlayAnimation(animState);
}

void CharAnimatorCtrl::StopPlay() {
  // Raises the Idle flag and leaves AnimEnum at its last number.
  if (engine::Animator* animator = animator_.get()) animator->setBool(AnimCurveNames::Idle, true);
}

}  // namespace PelkFramework
