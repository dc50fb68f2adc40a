#pragma once
// 2D colliders as data: the game's own hit tests read them; nothing simulates them yet.
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {

class Collider2D : public Behaviour {
 public:
  Vector2 offset;
  bool isTrigger = false;

  static void Bind(Binder<Collider2D>& b);
};

// A box of `size` around `offset`, in the object's local units.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size = Vector2(1.f, 1.f);

  static void Bind(Binder<BoxCollider2D>& b);
};

}  // namespace engine
