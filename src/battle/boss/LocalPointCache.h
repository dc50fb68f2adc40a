#pragma once
// A point taken into a transform's local plane, with the first two rows of the inverse world matrix kept
// until the transform rebuilds that matrix. Boss parts test every sub-step of every shot and mostly stand
// still, so the inverse is rarely taken and the test is two rows of a multiply.
#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

class LocalPointCache {
 public:
  engine::Vector2 ToLocal(const engine::Transform& transform, engine::Vector3 world) {
    const uint64_t stamp = transform.worldStamp();
    if (stamp != _stamp) Refresh(transform.localToWorldMatrix(), stamp);
    // The same sums in the same order as the full matrix's point multiply.
    return {_x[0] * world.x + _x[1] * world.y + _x[2] * world.z + _x[3],
            _y[0] * world.x + _y[1] * world.y + _y[2] * world.z + _y[3]};
  }

 private:
  void Refresh(const engine::Matrix4x4& toWorld, uint64_t stamp) {
    const engine::Matrix4x4 toLocal = toWorld.inverse();
    for (int column = 0; column < 4; ++column) {
      _x[column] = toLocal(0, column);
      _y[column] = toLocal(1, column);
    }
    _stamp = stamp;
  }

  float _x[4] = {};
  float _y[4] = {};
  uint64_t _stamp = 0;  // no rebuild has stamp 0
};
