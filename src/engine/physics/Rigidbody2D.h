#pragma once
// Marks a 2D body: a trigger pair counts only when one side has one on its object or an ancestor.
// Nothing simulates it. It is known to the trigger contacts from its awake to its destruction, enabled or
// not.
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {

class Rigidbody2D : public Behaviour {
 public:
  bool isKinematic = true;

  static void Bind(Binder<Rigidbody2D>& b) { b.field("isKinematic", &Rigidbody2D::isKinematic); }

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace engine
