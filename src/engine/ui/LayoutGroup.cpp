/*
 * Gathers the children a group places and holds the arithmetic for placing them. The horizontal
 * input pass refills the child list, which both axes then use, so it has to run before children
 * are read. Placing combines startOffset(), for where the content begins, with
 * setChildAlongAxis(), which writes each child's rect.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void RectOffset::Bind(Binder<RectOffset>& b) {
  b.field("left", &RectOffset::left)
      .field("right", &RectOffset::right)
      .field("top", &RectOffset::top)
      .field("bottom", &RectOffset::bottom);
}

void LayoutGroup::calculateLayoutInputHorizontal() {
  children_.clear();
  for (Transform* t : transform().children()) {
    const SceneObject& o = t->sceneObject();
    if (!t->isRect() || !o.activeSelf() || LayoutElement::ignores(o)) continue;
    children_.emplace_back(o.rectTransform());
  }
}

void LayoutGroup::setDirty() {
  if (sceneObject().activeInHierarchy()) LayoutRebuilder::markLayoutForRebuild(rectTransform());
}

float LayoutGroup::alignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment_);
  // The remainder by 3 gives the horizontal place and the quotient the vertical one: value 5 gives
  // 1.0 across and 0.5 down.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::startOffset(int axis, float requiredWithoutPadding) const {
  float required = requiredWithoutPadding + padding(axis);
  float available = rectTransform().rect().size()[axis];
  // With a width of 200, padding of 10 on each side, content of 100 and alignment 0.5, the start
  // is 10 + (200 - 120) * 0.5 = 50. Content too large makes the spare room negative, which moves
  // the start back unless the alignment is 0.
  return paddingStart(axis) + (available - required) * alignmentOnAxis(axis);
}

void LayoutGroup::setLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

namespace {
void anchorTopLeft(RectTransform& child) {
  const Vector2 topLeft(0.f, 1.f);
  if (child.anchorMin().x != 0.f || child.anchorMin().y != 1.f) child.setAnchorMin(topLeft);
  if (child.anchorMax().x != 0.f || child.anchorMax().y != 1.f) child.setAnchorMax(topLeft);
}
}  // namespace

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float scale) {
  anchorTopLeft(child);
  Vector2 at = child.anchoredPosition();
  float size = child.sizeDelta()[axis];
  float pivot = child.pivot()[axis];
  // The anchored position locates the pivot, not the edge: pos 10, size 40 and pivot 0.5 give x =
  // 30. On y the result is negated because anchored y grows upward, and the distance from the top
  // edge to the pivot is 1 - pivot.
  at[axis] = axis == 0 ? pos + size * pivot * scale : -pos - size * (1.f - pivot) * scale;
  if (at.x != child.anchoredPosition().x || at.y != child.anchoredPosition().y) child.setAnchoredPosition(at);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) {
  // sizeDelta equals the real size only while both anchors share a point, so the anchors come
  // first.
  anchorTopLeft(child);
  Vector2 delta = child.sizeDelta();
  if (delta[axis] != size) {
    delta[axis] = size;
    child.setSizeDelta(delta);
  }
  // Runs after the size is written, because the position is computed from sizeDelta.
  setChildAlongAxis(child, axis, pos, scale);
}

void LayoutGroup::Bind(Binder<LayoutGroup>& b) {
  b.object("padding", &LayoutGroup::padding_, &RectOffset::Bind)
      .field("childAlignment", &LayoutGroup::childAlignment_);
}

}  // namespace engine
