#pragma once
// A bare effect panel: shown, hidden and destroyed by the controller, without animations.
#include <any>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

class UIFx : public engine::Behaviour {
 public:
  virtual void Init(const std::any& args) { (void)args; }
  virtual void Open(const std::any& args) { (void)args; }
  virtual void Show() { sceneObject().setActive(true); }
  virtual void Hide() { sceneObject().setActive(false); }
  virtual void Close() { engine::Object::destroy(&sceneObject()); }
};
