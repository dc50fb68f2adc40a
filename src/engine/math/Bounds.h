/*
 * Stores just the centre and half-size, and works out the corners from them on each call. The
 * overlap and containment tests compare those corners axis by axis. Growing the box to take in a
 * point goes through the corners too, and setMinMax turns them back into the stored form.
 */
#pragma once
// Axis-aligned box given by its centre and half-size.
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Takes the full size, like a box collider's size.
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void setSize(Vector3 size) { extents = size * 0.5f; }
  constexpr void setMinMax(Vector3 minCorner, Vector3 maxCorner) {
    extents = (maxCorner - minCorner) * 0.5f;
    // Uses the extents just computed, so it must come second: corners at 2 and 6 give extents 2
    // and centre 4.
    center = minCorner + extents;
  }

  // Faces inclusive.
  constexpr bool contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Touching faces count.
  constexpr bool intersects(const Bounds& o) const {
    const Vector3 lo = min(), hi = max(), oLo = o.min(), oHi = o.max();
    return lo.x <= oHi.x && hi.x >= oLo.x && lo.y <= oHi.y && hi.y >= oLo.y && lo.z <= oHi.z && hi.z >= oLo.z;
  }
  constexpr void encapsulate(Vector3 point) {
    setMinMax(Vector3::min(min(), point), Vector3::max(max(), point));
  }
  constexpr void encapsulate(const Bounds& o) {
    encapsulate(o.center - o.extents);
    encapsulate(o.center + o.extents);
  }
  // The amount goes onto the full size, so each face moves by half of it: expand(2) moves a face
  // out by 1.
  constexpr void expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

}  // namespace engine
