/*
 * Moves an object by casting its upright box along the motion and shortening the step at the first
 * box hit. A move also records which side was hit and the resulting velocity, which stay readable
 * until the next move. The grounded test is a separate short cast downwards and leaves that state
 * alone.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

Vector3 CharacterController::halfExtents() const {
  const Vector3 s = transform().lossyScale();
  const float r = radius * std::max(std::fabs(s.x), std::fabs(s.z));
  return Vector3(r, std::max(height * 0.5f * std::fabs(s.y), r), r);
}

CollisionFlags CharacterController::move(Vector3 motion) {
  flags_ = CollisionFlags::None;
  const Vector3 start = transform().position();
  const float length = motion.magnitude();
  // Written as a negated test so that a NaN length also ends here, before the division by length
  // below.
  if (!(length > 0.f)) {
    velocity_ = Vector3();
    return flags_;
  }
  const Vector3 origin = transform().transformPoint(center);
  RaycastHit hit;
  Vector3 travel = motion;
  const BoxCollider* own = sceneObject().getComponent<BoxCollider>();
  // The cast reaches skinWidth past the motion, so a box just beyond the end still keeps its gap:
  // with length 1, skin 0.01 and a hit at 1.005, the move stops at 0.995.
  if (Physics::boxCast(origin, halfExtents(), motion, hit, length + skinWidth, Physics::kDefaultRaycastLayers,
                       own)) {
    const float allowed = std::max(0.f, hit.distance - skinWidth);
    travel = motion * (std::min(allowed, length) / length);
    // Hit normals lie along one axis with length 1, so 0.5 cleanly separates floors and ceilings
    // from walls.
    if (hit.normal.y > 0.5f) {
      flags_ = CollisionFlags::Below;
    } else if (hit.normal.y < -0.5f) {
      flags_ = CollisionFlags::Above;
    } else {
      flags_ = CollisionFlags::Sides;
    }
  }
  transform().setPosition(start + travel);
  const float dt = Time::deltaTime();
  // Uses the distance actually travelled, so a blocked move reports a lower speed; a zero time
  // step gives zero.
  velocity_ = dt > 0.f ? travel / dt : Vector3();
  return flags_;
}

// A move can stop skinWidth above the floor, so the reach adds it to 0.01; otherwise that gap
// could hide the ground.
bool CharacterController::isGrounded() const {
  RaycastHit hit;
  const BoxCollider* own = sceneObject().getComponent<BoxCollider>();
  return Physics::boxCast(transform().transformPoint(center), halfExtents(), Vector3(0.f, -1.f, 0.f), hit,
                          0.01f + skinWidth, Physics::kDefaultRaycastLayers, own);
}

void CharacterController::Bind(Binder<CharacterController>& b) {
  b.field("center", &CharacterController::center)
      .field("radius", &CharacterController::radius)
      .field("height", &CharacterController::height)
      .field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace engine
