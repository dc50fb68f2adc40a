/*
 * Holds a body's mass, gravity and kinematic settings as plain values and binds them by name, with
 * gravity on by default.
 */
#pragma once
// 3D body data; nothing simulates it.
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {

class Rigidbody : public Behaviour {
 public:
  float mass = 1.f;
  bool useGravity = true;
  bool isKinematic = false;

  static void Bind(Binder<Rigidbody>& b) {
    b.field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic);
  }
};

}  // namespace engine
