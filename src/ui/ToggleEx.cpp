/*
 * A toggle's state reaches ToggleEx through its listener or a direct call and is handed on to the
 * colour entries, then to the object pairs. Missing graphics or objects are skipped one by one, so
 * an entry may fill only one side.
 */
#include "ui/ToggleEx.h"

#include "engine/ui/Toggle.h"

void ColorGraphic::SetColor(bool isOn) const {
  if (engine::Graphic* graphic = _graphic.get()) graphic->setColor(isOn ? _activeColor : _unactiveColor);
}

void ColorGraphic::Bind(engine::Binder<ColorGraphic>& b) {
  b.field("_graphic", &ColorGraphic::_graphic)
      .field("_activeColor", &ColorGraphic::_activeColor)
      .field("_unactiveColor", &ColorGraphic::_unactiveColor);
}

void GoActive::SetColor(bool isOn) const {
  if (engine::SceneObject* on = _activeGo.get()) on->setActive(isOn);
  if (engine::SceneObject* off = _unactiveGo.get()) off->setActive(!isOn);
}

void GoActive::Bind(engine::Binder<GoActive>& b) {
  b.field("_activeGo", &GoActive::_activeGo).field("_unactiveGo", &GoActive::_unactiveGo);
}

void ToggleEx::awake() {
  engine::Toggle* toggle = getComponent<engine::Toggle>();
  // A controlled instance neither listens nor applies the toggle's state on waking.
  if (!toggle || _isControlled) return;
  // The listener holds a handle, not a bare pointer, because the toggle can outlive this
  // component.
  toggle->onValueChanged.addListener([self = engine::Handle<ToggleEx>(this)](bool isOn) {
    if (ToggleEx* ex = self.get()) ex->OnToggleValueChange(isOn);
  });
  // Brings the looks in line at once, without waiting for the first change.
  OnToggleValueChange(toggle->isOn());
}

void ToggleEx::OnToggleValueChange(bool isOn) {
  // As the original: without colours the object switches are not applied either.
  if (_colorGraphics.empty()) return;
  for (const ColorGraphic& graphic : _colorGraphics) graphic.SetColor(isOn);
  for (const GoActive& go : _goActives) go.SetColor(isOn);
}

void ToggleEx::Bind(engine::Binder<ToggleEx>& b) {
  b.field("_colorGraphics", &ToggleEx::_colorGraphics)
      .field("_goActives", &ToggleEx::_goActives)
      .field("_isControlled", &ToggleEx::_isControlled)
      .method("OnToggleValueChange", &ToggleEx::OnToggleValueChange);
}
