#pragma once
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // normalised
  Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
