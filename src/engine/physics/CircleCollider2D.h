#pragma once
// A 2D circle about offset, in the object's space; its world radius follows the largest scale axis.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  Bounds2D worldBounds() const override;

  static void Bind(Binder<CircleCollider2D>& b) { b.field("radius", &CircleCollider2D::radius); }
};

}  // namespace engine
