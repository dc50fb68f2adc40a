/*
 * Converts between a value in a range, a share of that range and anchors on the fill and handle. A
 * press or drag goes through updateDrag to a share, then through setNormalizedValue to set, which
 * stores it and moves the parts. offset_ links a press to the drags after it.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectUtility.h"

namespace engine {

void Slider::setMinValue(float v) {
  minValue_ = v;
  set(value_, true);
  updateVisuals();
}

void Slider::setMaxValue(float v) {
  maxValue_ = v;
  set(value_, true);
  // Needed even when the value stays the same: 5 in a range of 0 to 10 sits at 0.5, but at 0.25
  // once the maximum is 20.
  updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  set(value_, true);
  updateVisuals();
}

void Slider::setDirection(SliderDirection d) {
  direction_ = d;
  updateVisuals();
}

void Slider::setFillRect(RectTransform* rt) {
  fillRect_ = Handle<RectTransform>(rt);
  updateVisuals();
}

void Slider::setHandleRect(RectTransform* rt) {
  handleRect_ = Handle<RectTransform>(rt);
  updateVisuals();
}

float Slider::clampValue(float v) const {
  // Sorting the ends lets the minimum exceed the maximum, which makes the value fall as the share
  // grows.
  float lo = std::min(minValue_, maxValue_);
  float hi = std::max(minValue_, maxValue_);
  float c = math::clamp(v, lo, hi);
  return wholeNumbers_ ? math::round(c) : c;
}

float Slider::normalizedValue() const {
  // A range without length has no share to compute.
  if (math::approximately(minValue_, maxValue_)) return 0.f;
  return math::inverseLerp(minValue_, maxValue_, value_);
}

void Slider::setNormalizedValue(float v) {
  // Goes through the usual rules: 0.34 of 0 to 10 is 3.4, stored as 3 with whole numbers on.
  setValue(math::lerp(minValue_, maxValue_, v));
}

void Slider::set(float v, bool notify) {
  float next = clampValue(v);
  // Compared after clamping and rounding, so dragging beyond an end or within one whole number
  // raises nothing.
  if (value_ == next) return;
  value_ = next;
  // The parts move before listeners run, so a listener sees them at the new value.
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

int Slider::axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::updateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 lo = fill->anchorMin();
    Vector2 hi = fill->anchorMax();
    // At a share of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. Anchors on the
    // other axis are kept.
    lo[a] = reversed() ? 1.f - n : 0.f;
    hi[a] = reversed() ? 1.f : n;
    fill->setAnchorMin(lo);
    fill->setAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 lo = handle->anchorMin();
    Vector2 hi = handle->anchorMax();
    // Both anchors meet in one point, so the handle moves along the axis without stretching.
    lo[a] = hi[a] = reversed() ? 1.f - n : n;
    handle->setAnchorMin(lo);
    handle->setAnchorMax(hi);
  }
}

// Anchors are fractions of the parent's rect, so a pointer share measured across the parent can be
// used for them directly.
RectTransform* Slider::clickRect() const {
  for (RectTransform* part : {handleRect_.get(), fillRect_.get()}) {
    if (part && part->parent() && part->parent()->isRect())
      return part->parent()->sceneObject().rectTransform();
  }
  return nullptr;
}

void Slider::updateDrag(const PointerEventData& e, const Camera* camera) {
  RectTransform* area = clickRect();
  if (!area) return;
  Vector2 local;
  if (!ui::screenPointToLocalPointInRectangle(*area, e.position, camera, local)) return;
  Rect r = area->rect();
  int a = axis();
  // An area with no length would divide by zero, so the value stays.
  if (!(r.size()[a] > 0.f)) return;
  // For an area starting at -100 and 200 long, a pointer at 20 with a grab offset of 10 gives 110
  // / 200 = 0.55.
  float along = (local[a] - r.position()[a] - offset_[a]) / r.size()[a];
  float v = math::clamp01(along);
  setNormalizedValue(reversed() ? 1.f - v : v);
}

void Slider::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
  // Without the reset, a press beside the handle would be shifted by the previous grab.
  offset_ = Vector2::zero();
  RectTransform* handle = handleRect_.get();
  const Camera* camera = e.pressEventCamera();
  if (handle && ui::rectangleContainsScreenPoint(*handle, e.position, camera)) {
    // A press on the handle keeps the value until the pointer moves.
    Vector2 local;
    if (ui::screenPointToLocalPointInRectangle(*handle, e.position, camera, local))
      offset_ = local - handle->rect().center();
    return;
  }
  updateDrag(e, camera);
}

void Slider::onInitializePotentialDrag(PointerEventData& e) {
  // Lets small movements count as a drag at once, for fine adjustment.
  e.useDragThreshold = false;
}

void Slider::onDrag(PointerEventData& e) {
  // Checked again on each event because the slider may be switched off during a drag.
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
  updateDrag(e, e.pressEventCamera());
}

void Slider::onEnable() {
  Selectable::onEnable();
  // A value from a template may lie outside the range.
  value_ = clampValue(value_);
  // Runs even if the value was in range, since the anchors may not match it yet.
  updateVisuals();
}

void Slider::Bind(Binder<Slider>& b) {
  b.field("minValue", &Slider::minValue_)
      .field("maxValue", &Slider::maxValue_)
      .field("wholeNumbers", &Slider::wholeNumbers_)
      .field("value", &Slider::value_)
      .field("direction", &Slider::direction_)
      .field("fillRect", &Slider::fillRect_)
      .field("handleRect", &Slider::handleRect_)
      .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
