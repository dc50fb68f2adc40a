/*
 * Separates what a scene needs from a character, its placement, visibility and release, from the
 * animation calls that the concrete class adds. SceneCharacter reaches its object through a handle
 * and shares ownership of its animation control. Validity is a flag kept by the user of the class,
 * independent of whether the object still exists.
 */
#pragma once
// A character object in a 3D scene with its position, rotation, visibility and animation; the main
// player also gets a SimpleMoveController and the main camera's orbit control follows it.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "extras/CharacterAnimation.h"

namespace PelkFramework {

class SimpleMoveController;

// Has no animation calls: code that plays animations needs the IAnimBehavior side of
// SceneCharacter instead.
class ISceneCharacter {
 public:
  virtual ~ISceneCharacter() = default;
  virtual engine::SceneObject* gameObject() const = 0;
  virtual engine::Transform* transform() const = 0;
  virtual engine::Vector3 Position() const = 0;
  virtual void SetPosition(engine::Vector3 value) = 0;
  virtual engine::Vector3 Rotation() const = 0;
  virtual void SetRotation(engine::Vector3 degrees) = 0;
  virtual engine::Vector3 Direction() const = 0;
  virtual void SetDirection(engine::Vector3 value) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool value) = 0;
  virtual bool IsValid() const = 0;
  virtual void SetIsValid(bool value) = 0;
  virtual void SetPosition2D(float x, float z) = 0;
  virtual void SetRotation2D(float x, float z) = 0;
  // Must be called explicitly; destroying a SceneCharacter does not run it.
  virtual void Release() = 0;
};

class SceneCharacter : public ISceneCharacter, public IAnimBehavior {
 public:
  SceneCharacter(std::string path, engine::SceneObject* entity, AnimCtrlEnum animCtrlEnum, bool isMainPlayer);

  engine::SceneObject* gameObject() const override { return gameObject_.get(); }
  engine::Transform* transform() const override;
  engine::Vector3 Position() const override;
  void SetPosition(engine::Vector3 value) override;
  // Local Euler angles in degrees, each in [0, 360).
  engine::Vector3 Rotation() const override;
  void SetRotation(engine::Vector3 degrees) override;
  engine::Vector3 Direction() const override;
  void SetDirection(engine::Vector3 value) override;
  bool Visible() const override;
  void SetVisible(bool value) override;
  // Starts false, and neither the constructor nor Release changes it, so whoever manages the
  // character must set and clear it.
  bool IsValid() const override { return isValid_; }
  void SetIsValid(bool value) override { isValid_ = value; }
  void SetPosition2D(float x, float z) override;
  void SetRotation2D(float x, float z) override;
  // Puts the object back at the origin and forgets it; the wrapper must not be used afterwards.
  void Release() override;

  void PlayAnimation(std::string_view animName) override;
  void PlayAnimation(std::string_view animName, Callback callback) override;
  void PlayAnimation(int animState) override;
  void PlayAnimation(int animState, Callback callback) override;
  void StopPlay() override;

  // Being const, it ties a wrapper to one path for life and rules out assigning one wrapper to
  // another.
  const std::string PrefabPath;
  AnimCtrlEnum animCtrlEnum() const { return animCtrlEnum_; }
  bool isMainPlayer() const { return isMainPlayer_; }
  // Not an owning pointer: it must not be kept longer than the wrapper unless something else
  // shares the control.
  IAnimCtrl* animCtrl() const { return animCtrl_.get(); }

 private:
  // Asks at run time whether the control also implements IAnimBehavior. The result is null when it
  // does not, or when animCtrl_ is empty, so callers check it.
  IAnimBehavior* behavior() const { return dynamic_cast<IAnimBehavior*>(animCtrl_.get()); }

  std::shared_ptr<IAnimCtrl> animCtrl_;
  engine::Handle<SimpleMoveController> moveController_;
  AnimCtrlEnum animCtrlEnum_;
  bool isMainPlayer_;
  engine::Handle<engine::SceneObject> gameObject_;
  bool isValid_ = false;
};

}  // namespace PelkFramework
