#pragma once
// The cannon-upgrade burst, kept on the UI effect layer over the cannon slot that was upgraded: every
// frame it follows the slot's screen position, so the burst stays on the slot while the camera moves.
// With no target it stays where it is.
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class UIFXUpgradeBatterySpine : public engine::Behaviour {
 public:
  void InitTarget(engine::Transform* target) { _target = engine::Handle<engine::Transform>(target); }

 protected:
  void update() override;

 private:
  engine::Handle<engine::Transform> _target;
};
