/*
 * Turns presses, drags and key states into one raw axis, and that axis into events and a knob
 * position. The axis changes only in SetAxis, which caps its length, reports it and moves the
 * knob. BeginControl starts a hold for either source, and lateUpdate pulls the axis back while
 * nothing holds it. The handlers and update share dontCallEvent: once set, it silences further
 * value reports until lateUpdate clears it.
 */
#include "ui/VirtualJoystick.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtility.h"

engine::RectTransform& VirtualJoystick::ControlArea() {
  if (engine::RectTransform* group = _joystickGroup.get()) return *group;
  return rectTransform();
}

engine::Vector2 VirtualJoystick::JoystickAxis() const {
  const float length = _axis.magnitude();
  if (length <= _deadZone) return engine::Vector2::zero();
  // The curve scales the raw axis rather than replacing its length: where it reads 0.5 at a length
  // of 0.5, the output has length 0.25.
  return _axis * outputCurve.evaluate(length);
}

void VirtualJoystick::SetJoystickGraphic(engine::RectTransform* knob) {
  _joystickGraphic = engine::Handle<engine::RectTransform>(knob);
  PlaceKnob();
}

void VirtualJoystick::PlaceKnob() {
  engine::RectTransform* knob = _joystickGraphic.get();
  if (!knob) return;
  const engine::Vector2 size = ControlArea().rect().size();
  // Half the longer side in both directions, so the knob's limit is a circle: in a 200 by 100 area
  // a full push moves it 100, upwards or sideways.
  const engine::Vector2 at = _axis * (std::max(size.x, size.y) * 0.5f);
  knob->setLocalPosition(engine::Vector3(at.x, at.y, 0.f));
}

void VirtualJoystick::SetAxis(engine::Vector2 axis) {
  // Shortens but never lengthens: (3, 4) becomes (0.6, 0.8), while (0.3, 0.4) stays.
  if (axis.magnitude() > 1.f) axis = axis.normalized();
  _axis = axis;
  if (!dontCallEvent) onValueChange.invoke(JoystickAxis());
  PlaceKnob();
}

void VirtualJoystick::SetHotkey(engine::KeyCode left, engine::KeyCode up, engine::KeyCode right,
                                engine::KeyCode down, int modifier) {
  _hotkeyLeft = left;
  _hotkeyUp = up;
  _hotkeyRight = right;
  _hotkeyDown = down;
  _hotkeyModifier = modifier;
}

void VirtualJoystick::BeginControl(ControlType type) {
  if (type == ControlType::ByDrag) {
    _isDragging = true;
  } else {
    _isControlledByHotkey = true;
  }
  onPress.invoke(true);
  if (_isAutoHide && _joystickGroup.get()) {
    _joystickGroup->sceneObject().setActive(true);
    if (engine::RectTransform* back = _joystickBackUI.get()) back->sceneObject().setActive(false);
  }
}

void VirtualJoystick::EndControl() {
  _isDragging = false;
  _isControlledByHotkey = false;
  onPress.invoke(false);
  if (_isAutoHide && _joystickGroup.get()) {
    engine::RectTransform* group = _joystickGroup.get();
    group->sceneObject().setActive(false);
    if (engine::RectTransform* back = _joystickBackUI.get()) {
      // Undoes a relocation, so that the group rests where _joystickBackUI is.
      group->setLocalPosition(back->localPosition());
      back->sceneObject().setActive(true);
    }
  }
}

void VirtualJoystick::OnDeselect() {
  _isDragging = false;
  _isControlledByHotkey = false;
}

void VirtualJoystick::onEnable() {
  engine::UiBehaviour::onEnable();
  EndControl();
}

void VirtualJoystick::onDisable() {
  engine::UiBehaviour::onDisable();
  EndControl();
}

void VirtualJoystick::onPointerDown(engine::PointerEventData& e) {
  // A second finger cannot take over a stick that is already held.
  if (!isActiveAndEnabled() || _IsControlled()) return;
  engine::RectTransform* group = _joystickGroup.get();
  // Done before the axis is measured, so that the press counts relative to the moved group.
  if (_isRelocation && group) {
    engine::Vector3 world;
    engine::RectTransform* parent =
        group->parent() ? group->parent()->sceneObject().rectTransform() : nullptr;
    if (parent &&
        engine::ui::screenPointToWorldPointInRectangle(*parent, e.position, e.pressEventCamera(), world))
      group->setPosition(world);
  }
  if (engine::EventSystem* system = engine::EventSystem::current()) system->setSelected(&sceneObject());
  engine::RectTransform& area = ControlArea();
  engine::Vector2 local;
  engine::ui::screenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), local);
  const engine::Vector2 half = area.rect().size() * 0.5f;
  // The offset as a share of half the area: 50 to the right in an area 200 wide gives 0.5. A side
  // of zero length gives 0 instead of a division by zero.
  SetAxis(engine::Vector2(half.x > 0.f ? local.x / half.x : 0.f, half.y > 0.f ? local.y / half.y : 0.f));
  dontCallEvent = true;
  // onPointerUp compares this id, so lifting another finger does not end the hold.
  _draggingPointerId = e.pointerId;
  BeginControl(ControlType::ByDrag);
}

void VirtualJoystick::onInitializePotentialDrag(engine::PointerEventData& e) {
  // Without the threshold even a small first movement counts as a drag.
  if (isActiveAndEnabled()) e.useDragThreshold = false;
}

void VirtualJoystick::onDrag(engine::PointerEventData& e) {
  if (!_isDragging) return;
  engine::RectTransform& space = ControlArea();
  engine::Vector2 local;
  if (!engine::ui::screenPointToLocalPointInRectangle(space, e.position, e.pressEventCamera(), local)) return;
  SetAxis(local);
  dontCallEvent = true;
}

void VirtualJoystick::onPointerUp(engine::PointerEventData& e) {
  if (_isDragging && e.pointerId == _draggingPointerId) EndControl();
}

bool VirtualJoystick::ModifierHeld() const {
  using engine::Input;
  using engine::KeyCode;
  // Each bit set in the mask needs its left or right key: Shift | Alt is 5 and needs one of both
  // kinds, while None asks for nothing.
  if ((_hotkeyModifier & Shift) && !Input::getKey(KeyCode::LeftShift) && !Input::getKey(KeyCode::RightShift))
    return false;
  if ((_hotkeyModifier & Control) && !Input::getKey(KeyCode::LeftControl) &&
      !Input::getKey(KeyCode::RightControl))
    return false;
  if ((_hotkeyModifier & Alt) && !Input::getKey(KeyCode::LeftAlt) && !Input::getKey(KeyCode::RightAlt))
    return false;
  return true;
}

void VirtualJoystick::update() {
  SetHotkey(engine::KeyCode::A, engine::KeyCode::W, engine::KeyCode::D, engine::KeyCode::S, None);
  if (!_isDragging && ModifierHeld()) {
    using engine::Input;
    const float left = Input::getKey(_hotkeyLeft) ? 1.f : 0.f;
    const float right = Input::getKey(_hotkeyRight) ? 1.f : 0.f;
    const float up = Input::getKey(_hotkeyUp) ? 1.f : 0.f;
    const float down = Input::getKey(_hotkeyDown) ? 1.f : 0.f;
    // Tests the keys, not the axis: A with D still holds the stick, at (0, 0). W with D gives (1,
    // 1), which SetAxis cuts to about (0.71, 0.71).
    if (left + right + up + down > 0.f) {
      if (!_isControlledByHotkey) BeginControl(ControlType::ByHotkey);
      SetAxis(engine::Vector2(right - left, up - down));
      dontCallEvent = true;
    } else if (_isControlledByHotkey) {
      EndControl();
      dontCallEvent = true;
      SetAxis(engine::Vector2::zero());
    }
  }
  // Covers a held stick whose axis has not been set this frame, so that listeners still get a
  // value.
  if (_IsControlled() && !dontCallEvent) onValueChange.invoke(JoystickAxis());
}

void VirtualJoystick::lateUpdate() {
  if (!_IsControlled() && _axis.sqrMagnitude() >= 1e-10f) {
    // Unscaled time, so the stick also returns while game time is stopped. At a spring of 25 and a
    // frame of 1/60 s, 1 - 25/60 or about 0.58 of the axis is left.
    engine::Vector2 axis = _axis - _axis * (engine::Time::unscaledDeltaTime() * _spring);
    // Cuts the tail at a length of 0.01, so that the axis comes to rest at exactly zero.
    if (axis.sqrMagnitude() <= 0.0001f) axis = engine::Vector2::zero();
    SetAxis(axis);
  }
  dontCallEvent = false;
}

void VirtualJoystick::Bind(engine::Binder<VirtualJoystick>& b) {
  // The quoted names are separate from the members: renaming a member does not change them.
  b.field("_isRelocation", &VirtualJoystick::_isRelocation)
      .field("_isAutoHide", &VirtualJoystick::_isAutoHide)
      .field("_joystickGroup", &VirtualJoystick::_joystickGroup)
      .field("_joystickGraphic", &VirtualJoystick::_joystickGraphic)
      .field("_joystickBackUI", &VirtualJoystick::_joystickBackUI)
      .field("_spring", &VirtualJoystick::_spring)
      .field("_deadZone", &VirtualJoystick::_deadZone)
      .field("onValueChange", &VirtualJoystick::onValueChange)
      .field("onPress", &VirtualJoystick::onPress);
}
