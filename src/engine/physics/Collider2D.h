#pragma once
// The base of the 2D colliders: data the game's own hit tests read (nothing simulates them yet).
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {

class Collider2D : public Behaviour {
 public:
  // In the object's space, from its origin.
  Vector2 offset;
  bool isTrigger = false;

  static void Bind(Binder<Collider2D>& b) {
    b.field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger);
  }
};

}  // namespace engine
