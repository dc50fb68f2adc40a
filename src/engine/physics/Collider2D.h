#pragma once
// The base of the 2D colliders. The game's own hit tests read them as data; enabled triggers on active
// objects also take part in the trigger contacts tested after each fixed step (TriggerContacts.h).
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {

// A world box, rotation ignored.
struct Bounds2D {
  Vector2 min;
  Vector2 max;

  bool overlaps(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

class Collider2D : public Behaviour {
 public:
  // In the object's space, from its origin.
  Vector2 offset;
  bool isTrigger = false;

  virtual Bounds2D worldBounds() const;

  static void Bind(Binder<Collider2D>& b) {
    b.field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger);
  }

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
