#pragma once
// A point taken into a transform's local space, with the inverse of its world matrix kept until that
// matrix changes. Boss parts test every sub-step of every shot and mostly stand still, and a general 4 x 4
// inverse per test was most of a boss level's frame.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

class LocalPointCache {
 public:
  engine::Vector3 ToLocal(const engine::Transform& transform, engine::Vector3 world) {
    const engine::Matrix4x4& toWorld = transform.localToWorldMatrix();
    if (!_valid || !(toWorld == _toWorld)) {
      _toWorld = toWorld;
      _toLocal = toWorld.inverse();
      _valid = true;
    }
    return _toLocal.multiplyPoint3x4(world);
  }

 private:
  engine::Matrix4x4 _toWorld;
  engine::Matrix4x4 _toLocal;
  bool _valid = false;
};
