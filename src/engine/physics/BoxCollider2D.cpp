/*
 * Binds field names to members for the 2D collider base and the box, each listing just the fields
 * it declares.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void Collider2D::Bind(Binder<Collider2D>& b) {
  b.field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger);
}

void BoxCollider2D::Bind(Binder<BoxCollider2D>& b) {
  b.field("size", &BoxCollider2D::size);
}

}  // namespace engine
