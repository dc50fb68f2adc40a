/*
 * Computes a rect from its parent's rect, the anchors, the pivot and the size delta, each time it
 * is asked. Setters store a value and invalidate the world transform; those that can alter the
 * size or pivot also call refreshSizes, which walks down the rect children and reports changes to
 * the tree. Only the last reported size is stored, to tell whether anything changed.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"

namespace engine {

Rect RectTransform::parentRect() const {
  if (parent_ && parent_->isRect()) return parent_->asRect().rect();
  return Rect();
}

Vector2 RectTransform::size() const {
  return Vector2::scale(parentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return Rect(-Vector2::scale(pivot_, s), s);
}

// The pivot picks the point between the two anchors, so a pivot of 0.5 takes their middle.
Vector2 RectTransform::anchorReference() const {
  Rect p = parentRect();
  Vector2 anchor = anchorMin_ + Vector2::scale(anchorMax_ - anchorMin_, pivot_);
  return p.min() + Vector2::scale(p.size(), anchor);
}

void RectTransform::setAnchorMin(Vector2 v) {
  anchorMin_ = v;
  rectChanged();
}

void RectTransform::setAnchorMax(Vector2 v) {
  anchorMax_ = v;
  rectChanged();
}

void RectTransform::setPivot(Vector2 v) {
  pivot_ = v;
  rectChanged();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  // Moving leaves the size alone, so no size refresh is needed.
  invalidateWorld();
}

void RectTransform::setAnchoredPosition3D(Vector3 v) {
  anchoredPosition_ = toVector2(v);
  localPosition_.z = v.z;
  invalidateWorld();
}

void RectTransform::setSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  rectChanged();
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition_ - Vector2::scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower edge and leaves offsetMax as it was. With a delta of 100, pivot 0.5 and position
// 10, the offsets are -40 and 60; setting the lower to -20 gives a delta of 80 and position 20,
// and the upper is still 60.
void RectTransform::setOffsetMin(Vector2 v) {
  Vector2 by = v - offsetMin();
  sizeDelta_ = sizeDelta_ - by;
  anchoredPosition_ = anchoredPosition_ + Vector2::scale(by, Vector2::one() - pivot_);
  rectChanged();
}

void RectTransform::setOffsetMax(Vector2 v) {
  Vector2 by = v - offsetMax();
  sizeDelta_ = sizeDelta_ + by;
  anchoredPosition_ = anchoredPosition_ + Vector2::scale(by, pivot_);
  rectChanged();
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float s) {
  int a = static_cast<int>(axis);
  Vector2 parentSize = parentRect().size();
  Vector2 delta = sizeDelta_;
  // Solves the formula of size() for the delta, so the anchors stay as they are.
  delta[a] = s - parentSize[a] * (anchorMax_[a] - anchorMin_[a]);
  setSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::getWorldCorners() const {
  Rect r = rect();
  return {transformPoint({r.xMin(), r.yMin(), 0.f}), transformPoint({r.xMin(), r.yMax(), 0.f}),
          transformPoint({r.xMax(), r.yMax(), 0.f}), transformPoint({r.xMax(), r.yMin(), 0.f})};
}

void RectTransform::rectChanged() {
  invalidateWorld();
  refreshSizes(*this, false);
}

// Stops where the size is unchanged, since the rects below depend on it; `force` visits the
// children anyway.
void RectTransform::refreshSizes(RectTransform& top, bool force) {
  Vector2 now = top.size();
  bool changed = now.x != top.lastSize_.x || now.y != top.lastSize_.y;
  if (!changed && !force) return;
  // Stored before the notification, so a nested refresh from a hook does not report the same size
  // again.
  top.lastSize_ = now;
  // The notification can reach hooks that destroy this object, so it is checked before the
  // children are touched.
  Handle<RectTransform> alive(&top);
  if (changed) {
    if (SceneTree* tree = SceneTree::current()) tree->notifyRectSizeChanged(top.sceneObject());
  }
  if (!alive) return;
  // The count is read afresh on each turn because hooks may change the list. Children without a
  // rect are passed over with all below them, since they offer an empty parent rect whatever
  // happens here.
  for (size_t i = 0; i < top.children_.size(); ++i) {
    Transform* child = top.children_[i];
    if (child->isRect()) refreshSizes(child->asRect(), false);
  }
}

}  // namespace engine
