#pragma once
// A value between min and max, set by pressing and dragging along its direction. set() clamps, rounds
// whole numbers, stops when nothing changed, else stores, moves the fill and handle anchors and notifies;
// subclasses may cap it.
#include <utility>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
 public:
  UiEvent<float> onValueChanged;

  float minValue() const { return minValue_; }
  void setMinValue(float v);
  float maxValue() const { return maxValue_; }
  void setMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  // 0..1 across min..max (0 when they are equal).
  float normalizedValue() const;
  void setNormalizedValue(float v);
  SliderDirection direction() const { return direction_; }
  void setDirection(SliderDirection d);
  RectTransform* fillRect() const { return fillRect_.get(); }
  void setFillRect(RectTransform* rt);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void setHandleRect(RectTransform* rt);

  void onPointerDown(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;

  static void Bind(Binder<Slider>& b);

 protected:
  void onEnable() override;
  virtual void set(float v, bool notify);
  // The value with the range and whole-number rules applied.
  float clampValue(float v) const;
  void updateVisuals();

 private:
  int axis() const;
  bool reversed() const;
  // The rect the pointer moves across: the handle's parent, else the fill's.
  RectTransform* clickRect() const;
  void updateDrag(const PointerEventData& e, const Camera* camera);

  float minValue_ = 0.f;
  float maxValue_ = 1.f;
  bool wholeNumbers_ = false;
  float value_ = 0.f;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect_;
  Handle<RectTransform> handleRect_;
  Vector2 offset_;  // where inside the handle the press landed
};

template <>
struct EnumNames<SliderDirection> {
  static constexpr std::pair<SliderDirection, std::string_view> entries[] = {
      {SliderDirection::LeftToRight, "LeftToRight"},
      {SliderDirection::RightToLeft, "RightToLeft"},
      {SliderDirection::BottomToTop, "BottomToTop"},
      {SliderDirection::TopToBottom, "TopToBottom"}};
};

}  // namespace engine
