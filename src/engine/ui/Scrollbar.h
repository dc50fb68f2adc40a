#pragma once
// A scroll position from 0 to 1 with a handle of `size` (the visible share, 0 to 1). With steps > 1 the
// value snaps to (steps - 1) equal parts. The handle spans [value * (1 - size), that + size] along its
// direction. onValueChanged is raised on a change only; set() is the one place a value is stored.
#include <utility>

#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Selectable {
 public:
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  float size() const { return size_; }
  void setSize(float size);
  int numberOfSteps() const { return steps_; }
  void setNumberOfSteps(int steps);
  SliderDirection direction() const { return direction_; }
  void setDirection(SliderDirection d);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void setHandleRect(RectTransform* rt);

  static void Bind(Binder<Scrollbar>& b);

 protected:
  void onEnable() override;
  virtual void set(float v, bool notify);

 private:
  float stepped(float v) const;
  void updateVisuals();

  float value_ = 0.f;
  float size_ = 0.2f;
  int steps_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Handle<RectTransform> handleRect_;
};

}  // namespace engine
