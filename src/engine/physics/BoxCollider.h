#pragma once
// A 3D box for ray, sphere and character casts: (center, size) in the object's space, taken as a world
// box with the lossy scale and without rotation.
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {

class BoxCollider : public Behaviour {
 public:
  Vector3 center;
  Vector3 size = Vector3(1.f, 1.f, 1.f);
  bool isTrigger = false;

  // The world box the casts test.
  Bounds bounds() const;

  static void Bind(Binder<BoxCollider>& b);
};

}  // namespace engine
