#pragma once
// Ray and sphere casts against the enabled box colliders of active objects; the nearest hit wins.
#include <limits>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class BoxCollider;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.f;
  BoxCollider* collider = nullptr;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr int kDefaultRaycastLayers = -1;

  static bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
  static bool raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
  // A sphere of that radius swept along the direction; boxes are grown by the radius on every axis.
  static bool sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = std::numeric_limits<float>::infinity(),
                         int layerMask = kDefaultRaycastLayers);
  // A box of these half extents swept along the direction, skipping one collider (the mover's own).
  static bool boxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                      float maxDistance, int layerMask, const BoxCollider* ignore);
};

}  // namespace engine
