#pragma once
// A 2D box: size about offset, in the object's space.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size = Vector2(1.f, 1.f);

  Bounds2D worldBounds() const override;

  static void Bind(Binder<BoxCollider2D>& b) { b.field("size", &BoxCollider2D::size); }
};

}  // namespace engine
