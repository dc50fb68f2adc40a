#pragma once
// Children in one row or column: each starts after the padding and the earlier children and spacings.
// With childControl a child gets its preferred size (between min and preferred when short of room) plus
// a share of the spare room by flexibility, which force-expand raises to at least 1; without it a child
// keeps its size and sits aligned inside its cell. Across the axis a child fills the inner size within
// its min and preferred (or the whole size when flexible).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayout : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void setSpacing(float v) { change(spacing_, v); }
  bool childForceExpandWidth() const { return forceExpandWidth_; }
  void setChildForceExpandWidth(bool on) { change(forceExpandWidth_, on); }
  bool childForceExpandHeight() const { return forceExpandHeight_; }
  void setChildForceExpandHeight(bool on) { change(forceExpandHeight_, on); }
  bool childControlWidth() const { return controlWidth_; }
  void setChildControlWidth(bool on) { change(controlWidth_, on); }
  bool childControlHeight() const { return controlHeight_; }
  void setChildControlHeight(bool on) { change(controlHeight_, on); }
  bool childScaleWidth() const { return scaleWidth_; }
  void setChildScaleWidth(bool on) { change(scaleWidth_, on); }
  bool childScaleHeight() const { return scaleHeight_; }
  void setChildScaleHeight(bool on) { change(scaleHeight_, on); }
  bool reverseArrangement() const { return reverse_; }
  void setReverseArrangement(bool on) { change(reverse_, on); }

  static void Bind(Binder<LinearLayout>& b);

 protected:
  explicit LinearLayout(bool vertical) : vertical_(vertical) {}
  void calculateAlongAxis(int axis);
  void setChildrenAlongAxis(int axis);

 private:
  struct ChildSizes {
    float min;
    float preferred;
    float flexible;
  };
  ChildSizes childSizes(const RectTransform& child, int axis) const;
  float scaleOf(const RectTransform& child, int axis) const;
  bool forceExpand(int axis) const { return axis == 0 ? forceExpandWidth_ : forceExpandHeight_; }
  bool controlSize(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }

  bool vertical_;
  float spacing_ = 0.f;
  bool forceExpandWidth_ = true;
  bool forceExpandHeight_ = true;
  bool controlWidth_ = false;
  bool controlHeight_ = false;
  bool scaleWidth_ = false;
  bool scaleHeight_ = false;
  bool reverse_ = false;
};

}  // namespace engine
