#pragma once
// The base of the groups that place their children: padding, child alignment, the children taking part
// (active rects not ignored, in sibling order) and the totals a group reports as a layout source. Placed
// children are anchored top-left.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/SceneText.h"
#include "engine/template/Binder.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
  static void Bind(Binder<RectOffset>& b);
};

class LayoutGroup : public UiBehaviour, public LayoutSource, public LayoutController {
 public:
  RectOffset padding() const { return padding_; }
  void setPadding(RectOffset padding) { change(padding_, padding); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void setChildAlignment(TextAnchor alignment) { change(childAlignment_, alignment); }

  // Collects the children taking part; subclasses add their own totals after calling it.
  void calculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  static void Bind(Binder<LayoutGroup>& b);

 protected:
  LayoutGroup() = default;
  void onEnable() override { setDirty(); }
  void onDisable() override { setDirty(); }
  void onRectSizeChanged() override { setDirty(); }

  template <class V>
  void change(V& field, V value) {
    if (field == value) return;
    field = value;
    setDirty();
  }
  void setDirty();

  int childCount() const { return static_cast<int>(children_.size()); }
  // Null when the child died since the inputs were collected.
  RectTransform* child(int i) const { return children_[static_cast<size_t>(i)].get(); }
  float padding(int axis) const {
    return static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  }
  float paddingStart(int axis) const { return static_cast<float>(axis == 0 ? padding_.left : padding_.top); }
  // 0, 0.5 or 1: where the alignment puts spare room along the axis.
  float alignmentOnAxis(int axis) const;
  // Where content of this size (padding excluded) starts so that the alignment holds.
  float startOffset(int axis, float requiredWithoutPadding) const;
  void setLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float totalMin(int axis) const { return totalMin_[axis]; }
  float totalPreferred(int axis) const { return totalPreferred_[axis]; }
  float totalFlexible(int axis) const { return totalFlexible_[axis]; }
  // Anchors the child top-left and puts its edge `pos` from the start of the axis (y grows downward);
  // with a size, sets that size too. scale: the child's own scale when it counts.
  static void setChildAlongAxis(RectTransform& child, int axis, float pos, float scale = 1.f);
  static void setChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale);

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<Handle<RectTransform>> children_;
  Vector2 totalMin_;
  Vector2 totalPreferred_;
  Vector2 totalFlexible_;
};

}  // namespace engine
