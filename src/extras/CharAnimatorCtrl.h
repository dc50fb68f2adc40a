#pragma once
// Plays a character's animator states by number (the "AnimEnum" parameter); clip names mean nothing to
// it and callbacks are never called. The state machine is loaded from the model animator folder by the
// object's name.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "extras/CharacterAnimation.h"

namespace PelkFramework {

// Where the models' animator state machines live (the framework constants' ModelAnimatorPath).
inline constexpr std::string_view kModelAnimatorPath = "Arts/Animator/";

class CharAnimatorCtrl : public CharAnimation {
 public:
  explicit CharAnimatorCtrl(engine::SceneObject* entity);
  void Release() override;
  void PlayAnimation(std::string_view) override {}
  void PlayAnimation(std::string_view, Callback) override {}
  void PlayAnimation(int animState) override;
  void PlayAnimation(int animState, Callback callback) override;
  void StopPlay() override;

  engine::Animator* animator() const { return animator_.get(); }

 private:
  engine::Handle<engine::Animator> animator_;
};

}  // namespace PelkFramework
