/*
 * Sizes the box collider to the rect and shifts it from pivot to centre; without either component
 * it does nothing.
 */
#include "ui/Rect2DColliderResizer.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

void Rect2DColliderResizer::Resize() {
  engine::RectTransform* rect = sceneObject().rectTransform();
  auto* box = getComponent<engine::BoxCollider2D>();
  if (!rect || !box) return;
  engine::Vector2 size = rect->rect().size();
  engine::Vector2 pivot = rect->pivot();
  box->size = size;
  // A 100 x 40 rect with pivot (0, 1) gives the offset (50, -20).
  box->offset = engine::Vector2((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y);
}
