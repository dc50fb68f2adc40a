/*
 * Answers ray, sphere and box casts with one sweep over the active scene objects. A moving shape
 * is reduced to a ray by growing each target box by the shape's half extents, and a slab test then
 * gives the entry distance and face. The sweep keeps the nearest accepted hit and fills the
 * caller's result, which stays untouched on a miss. Boxes are read from the live transforms at
 * each cast, so nothing has to be kept in step when objects move.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The centre goes through the full transform, while the size takes just the absolute scale, so a
// mirrored object still has a positive size.
Bounds BoxCollider::bounds() const {
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  const Vector3 worldCenter = t.transformPoint(center);
  const Vector3 worldSize(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y),
                          std::fabs(size.z * scale.z));
  return Bounds(worldCenter, worldSize);
}

void BoxCollider::Bind(Binder<BoxCollider>& b) {
  b.field("center", &BoxCollider::center)
      .field("size", &BoxCollider::size)
      .field("isTrigger", &BoxCollider::isTrigger);
}

// Null until a cast has filled in a collider.
Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}

namespace {

// Slab test of a ray against the box [lo, hi]; the entry distance and face normal when it meets it.
bool rayBox(Vector3 origin, Vector3 dir, Vector3 lo, Vector3 hi, float& distance, Vector3& normal) {
  // Starting at 0 rather than minus infinity drops boxes behind the origin: their exit distance is
  // negative, so tMin exceeds tMax.
  float tMin = 0.f, tMax = std::numeric_limits<float>::infinity();
  Vector3 entryNormal;
  const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {dir.x, dir.y, dir.z};
  const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this slab never crosses its faces, so it either lies between them
    // throughout or misses; this also avoids dividing by zero.
    if (std::fabs(d[axis]) < 1e-12f) {
      if (o[axis] < l[axis] || o[axis] > h[axis]) return false;
      continue;
    }
    // For a slab from 2 to 3, a ray from 0 along +1 enters at 2 with normal -1; one from 5 along
    // -1 gets 3 and 2, which are swapped, and enters at 2 with normal +1.
    float t1 = (l[axis] - o[axis]) / d[axis], t2 = (h[axis] - o[axis]) / d[axis];
    float sign = -1.f;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.f;
    }
    if (t1 >= tMin) {  // a face touched at 0 counts: moving into it is blocked
      tMin = t1;
      // One axis alone holds the normal, so when two are entered at the same distance the later
      // one wins.
      entryNormal = Vector3();
      (axis == 0 ? entryNormal.x : axis == 1 ? entryNormal.y : entryNormal.z) = sign;
    }
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  distance = tMin;
  normal = entryNormal;
  return true;
}

// Visits parents before children. An inactive object hides its whole subtree, whatever its
// children's own flags say.
template <class F>
void forEachActive(Transform& t, F& visit) {
  SceneObject& object = t.sceneObject();
  if (!object.activeSelf()) return;
  visit(object);
  for (Transform* child : t.children()) forEachActive(*child, visit);
}

bool sweep(Vector3 origin, Vector3 grow, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
           const BoxCollider* ignore) {
  Engine* engine = Engine::current();
  const float length = direction.magnitude();
  if (!engine || !(length > 0.f)) return false;
  // With a unit direction, distances come out in world units, whatever the length of the caller's
  // vector.
  const Vector3 dir = direction / length;
  bool found = false;
  float nearest = maxDistance;
  auto visit = [&](SceneObject& object) {
    // The mask holds one bit per layer: layer 3 tests bit value 8, and the default of -1 accepts
    // all 32. The & 31 keeps the shift in range.
    if (!(layerMask & (1 << (object.layer & 31)))) return;
    for (BoxCollider* box : object.getComponents<BoxCollider>()) {
      if (box == ignore || !box->enabled()) continue;
      const Bounds b = box->bounds();
      float distance;
      Vector3 normal;
      if (!rayBox(origin, dir, b.min() - grow, b.max() + grow, distance, normal)) continue;
      // A cast that starts inside or touching a box, or moves along or away from it, does not hit it.
      if (Vector3::dot(normal, dir) >= 0.f) continue;
      // A hit exactly at maxDistance counts. On a tie the box visited first stays.
      if (distance > nearest || (found && distance == nearest)) continue;
      nearest = distance;
      found = true;
      hit.collider = box;
      hit.distance = distance;
      hit.normal = normal;
      hit.point = origin + dir * distance;
    }
  };
  const std::vector<Transform*> roots = engine->sceneTree().roots();
  for (Transform* root : roots) forEachActive(*root, visit);
  return found;
}

}  // namespace

bool Physics::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return sweep(origin, Vector3(), direction, hit, maxDistance, layerMask, nullptr);
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

// The grown box keeps square corners, so near an edge the sphere can hit slightly earlier than a
// true sphere would.
bool Physics::sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask) {
  const float r = std::max(0.f, radius);
  if (!sweep(origin, Vector3(r, r, r), direction, hit, maxDistance, layerMask, nullptr)) return false;
  // The sweep leaves the sphere's centre here. With radius 0.5 and a face at x = 2, the centre
  // stops at 1.5 and the point moves to 2.
  hit.point = hit.point - hit.normal * r;  // where the sphere touches the box
  return true;
}

// The hit point is the moving box's centre at contact, not a point on the surface it met.
bool Physics::boxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                      float maxDistance, int layerMask, const BoxCollider* ignore) {
  return sweep(center, halfExtents, direction, hit, maxDistance, layerMask, ignore);
}

}  // namespace engine
