#pragma once
// An on-screen analog stick: a press inside its area and a drag give an axis of length up to 1, reported
// once per frame while held; the knob follows it and after release the axis springs back to the centre
// at the frame's end. It may jump to the press point, show only while held, and follow the W, A, S and
// D keys.
#include <cstdint>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/input/KeyCode.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/template/Binder.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

enum class ControlType : int { ByDrag = 0, ByHotkey = 1 };

class VirtualJoystick : public engine::UiBehaviour,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::InitializePotentialDragHandler,
                        public engine::BeginDragHandler,
                        public engine::EndDragHandler,
                        public engine::DragHandler {
 public:
  enum Modifier : int { None = 0, Shift = 1, Control = 2, Alt = 4 };

  engine::AnimationCurve outputCurve = engine::AnimationCurve::linear01();
  engine::UiEvent<engine::Vector2> onValueChange;
  engine::UiEvent<bool> onPress;

  bool IsRelocation() const { return _isRelocation; }
  void SetIsRelocation(bool v) { _isRelocation = v; }
  bool IsAutoHide() const { return _isAutoHide; }
  void SetIsAutoHide(bool v) { _isAutoHide = v; }
  engine::RectTransform* JoystickGroup() const { return _joystickGroup.get(); }
  engine::RectTransform* JoystickGraphic() const { return _joystickGraphic.get(); }
  void SetJoystickGraphic(engine::RectTransform* knob);
  float Spring() const { return _spring; }
  void SetSpring(float v) { _spring = v; }
  float DeadZone() const { return _deadZone; }
  void SetDeadZone(float v) { _deadZone = v; }
  bool IsPressed() const { return _IsControlled(); }
  bool _IsControlled() const { return _isDragging || _isControlledByHotkey; }
  // The output: zero within the dead zone, else the raw axis times the curve at its length.
  engine::Vector2 JoystickAxis() const;
  void SetJoystickAxis(engine::Vector2 axis) { SetAxis(axis); }
  engine::Vector2 RawAxis() const { return _axis; }

  void SetAxis(engine::Vector2 axis);
  void SetHotkey(engine::KeyCode left, engine::KeyCode up, engine::KeyCode right, engine::KeyCode down,
                 int modifier);
  void OnDeselect();

  void onPointerDown(engine::PointerEventData& e) override;
  void onPointerUp(engine::PointerEventData& e) override;
  void onInitializePotentialDrag(engine::PointerEventData& e) override;
  void onBeginDrag(engine::PointerEventData&) override {}
  void onEndDrag(engine::PointerEventData&) override {}
  void onDrag(engine::PointerEventData& e) override;

  static void Bind(engine::Binder<VirtualJoystick>& b);

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void lateUpdate() override;

 private:
  engine::RectTransform& ControlArea();
  void BeginControl(ControlType type);
  void EndControl();
  void PlaceKnob();
  bool ModifierHeld() const;

  bool _isRelocation = false;
  bool _isAutoHide = false;
  engine::Handle<engine::RectTransform> _joystickGroup;
  engine::Handle<engine::RectTransform> _joystickGraphic;
  engine::Handle<engine::RectTransform> _joystickBackUI;
  engine::Vector2 _axis;
  float _spring = 25.f;
  float _deadZone = 0.1f;
  bool _isDragging = false;
  int _draggingPointerId = 0;
  bool _isControlledByHotkey = false;
  bool dontCallEvent = false;
  engine::KeyCode _hotkeyLeft = engine::KeyCode::None;
  engine::KeyCode _hotkeyUp = engine::KeyCode::None;
  engine::KeyCode _hotkeyRight = engine::KeyCode::None;
  engine::KeyCode _hotkeyDown = engine::KeyCode::None;
  int _hotkeyModifier = None;
};
