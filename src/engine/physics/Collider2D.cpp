/*
 * Computes the axis-aligned world boxes of the 2D colliders and enters them in the trigger
 * contacts while they are enabled. The contacts call worldBounds on each active trigger when
 * gathering, so a box follows the current transform instead of being cached.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// The base has no extent, so its box is a single point at the transformed offset.
Bounds2D Collider2D::worldBounds() const {
  const Vector3 c = transform().transformPoint(Vector3(offset.x, offset.y, 0.f));
  return {Vector2(c.x, c.y), Vector2(c.x, c.y)};
}

void Collider2D::onEnable() {
  if (TriggerContacts* contacts = TriggerContacts::current()) contacts->add(*this);
}

// Removal ends this collider's overlaps at once, but their exit calls wait for the next contact
// step.
void Collider2D::onDisable() {
  if (TriggerContacts* contacts = TriggerContacts::current()) contacts->remove(*this);
}

Bounds2D BoxCollider2D::worldBounds() const {
  const Vector3 scale = transform().lossyScale();
  const Vector3 c = transform().transformPoint(Vector3(offset.x, offset.y, 0.f));
  // The absolute value keeps min below max under a mirrored scale; swapped edges would break the
  // overlap test.
  const float hx = std::fabs(size.x * scale.x) * 0.5f;
  const float hy = std::fabs(size.y * scale.y) * 0.5f;
  return {Vector2(c.x - hx, c.y - hy), Vector2(c.x + hx, c.y + hy)};
}

Bounds2D CircleCollider2D::worldBounds() const {
  const Vector3 scale = transform().lossyScale();
  // The z scale counts too: radius 0.5 at scale (1, -3, 2) gives 1.5.
  const float r = radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  const Vector3 c = transform().transformPoint(Vector3(offset.x, offset.y, 0.f));
  return {Vector2(c.x - r, c.y - r), Vector2(c.x + r, c.y + r)};
}

}  // namespace engine
