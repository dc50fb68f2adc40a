#pragma once
// Moves its object with collisions: a move stops at the first box in the way (no sliding). The mover is
// an upright box of radius and height around center.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

class CharacterController : public Behaviour {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.f;
  float skinWidth = 0.01f;

  // Moves by motion, or up to the first box hit along it.
  CollisionFlags move(Vector3 motion);
  // A box within 0.01 below.
  bool isGrounded() const;
  CollisionFlags collisionFlags() const { return flags_; }
  Vector3 velocity() const { return velocity_; }

  static void Bind(Binder<CharacterController>& b);

 private:
  Vector3 halfExtents() const;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_;
};

}  // namespace engine
