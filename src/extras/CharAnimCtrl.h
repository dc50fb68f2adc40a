#pragma once
// Plays a character's clips by name through its clip-animation component; states mean nothing to it and
// callbacks are never called.
#include "engine/animation/ClipAnimation.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "extras/CharacterAnimation.h"

class CharAnimCtrl : public CharAnimation {
 public:
  explicit CharAnimCtrl(engine::SceneObject* entity);
  void Release() override;
  void PlayAnimation(std::string_view animName) override;
  void PlayAnimation(std::string_view animName, Callback callback) override;
  void PlayAnimation(int) override {}
  void PlayAnimation(int, Callback) override {}
  void StopPlay() override;

  engine::ClipAnimation* animation() const { return animation_.get(); }

 private:
  engine::Handle<engine::ClipAnimation> animation_;
};
