#pragma once
// Rect rules on top of a transform: anchors in the parent's rect, pivot, size delta.
#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Transform {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 v);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z}; }
  void setAnchoredPosition3D(Vector3 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 v);
  Vector2 offsetMin() const;
  void setOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void setOffsetMax(Vector2 v);

  // Pivot-relative: (-pivot * size, size).
  Rect rect() const;
  Vector2 size() const;
  void setSizeWithCurrentAnchors(RectAxis axis, float size);
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vector3, 4> getWorldCorners() const;

  // The parent's rect in the parent's local space; a non-rect parent (or none) is empty at its origin.
  Rect parentRect() const;
  // Where the anchors put the pivot before anchoredPosition is added.
  Vector2 anchorReference() const;

 private:
  friend class Transform;
  friend class SceneTree;
  // After a write: size changes propagate down and reach onRectSizeChanged on active objects.
  void rectChanged();
  static void refreshSizes(RectTransform& top, bool force);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_ = Vector2::zero();
  Vector2 sizeDelta_ = Vector2::zero();
  Vector2 lastSize_ = Vector2::zero();
};

}  // namespace engine
