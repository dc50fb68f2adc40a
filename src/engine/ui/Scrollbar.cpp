/*
 * Holds a snapped value from 0 to 1 and shows it by placing the handle's anchors. Setters store
 * their input and call updateVisuals, which derives the anchors afresh from value, size and
 * direction and does nothing without a handle.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Scrollbar::stepped(float v) const {
  // NaN is replaced first because std::clamp would let it through.
  v = std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f);
  if (steps_ > 1) {
    // With 5 steps there are 4 parts, so 0.6 becomes round(2.4) / 4 = 0.5. A single step is left
    // unsnapped, as it would divide by zero.
    float parts = static_cast<float>(steps_ - 1);
    v = std::round(v * parts) / parts;
  }
  return v;
}

void Scrollbar::set(float v, bool notify) {
  float next = stepped(v);
  // Compared after snapping, so movement within one step stays silent.
  if (next == value_) return;
  value_ = next;
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

void Scrollbar::setSize(float size) {
  size_ = std::clamp(std::isnan(size) ? 0.f : size, 0.f, 1.f);
  updateVisuals();
}

void Scrollbar::setNumberOfSteps(int steps) {
  steps_ = std::max(steps, 0);
  set(value_, true);
  updateVisuals();
}

void Scrollbar::setDirection(SliderDirection d) {
  direction_ = d;
  updateVisuals();
}

void Scrollbar::setHandleRect(RectTransform* rt) {
  handleRect_ = Handle<RectTransform>(rt);
  updateVisuals();
}

void Scrollbar::updateVisuals() {
  RectTransform* handle = handleRect_.get();
  if (!handle) return;
  int axis = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
  bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  float start = value_ * (1.f - size_);
  Vector2 lo = Vector2::zero();
  Vector2 hi = Vector2::one();
  // Value 0.25 and size 0.2 give a start of 0.2: the handle spans 0.2 to 0.4, or 0.6 to 0.8 when
  // reversed.
  lo[axis] = reversed ? 1.f - start - size_ : start;
  hi[axis] = lo[axis] + size_;
  handle->setAnchorMin(lo);
  handle->setAnchorMax(hi);
}

void Scrollbar::onEnable() {
  Selectable::onEnable();
  // A template may carry values outside the ranges.
  size_ = std::clamp(size_, 0.f, 1.f);
  // Assigned directly, so this correction raises no event.
  value_ = stepped(value_);
  updateVisuals();
}

void Scrollbar::Bind(Binder<Scrollbar>& b) {
  b.field("value", &Scrollbar::value_)
      .field("size", &Scrollbar::size_)
      .field("numberOfSteps", &Scrollbar::steps_)
      .field("direction", &Scrollbar::direction_)
      .field("handleRect", &Scrollbar::handleRect_)
      .field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace engine
