#pragma once
// One sub-step of a flying object: moved by a world offset, answering where it now is. A root object's
// world position is its local one, so the point is known without rebuilding its world matrix at every
// sub-step (most of a step of two hundred satellite shots went to that); others move as translate moves.
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

inline engine::Vector3 MoveInWorld(engine::Transform& transform, engine::Vector3 by) {
  if (transform.parent() || transform.isRect()) {
    transform.translate(by, engine::Space::World);
    return transform.position();
  }
  const engine::Vector3 at = transform.localPosition() + by;
  transform.setLocalPosition(at);
  return at;
}
