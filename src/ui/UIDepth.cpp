/*
 * Keeps a canvas on the object in step with one number, which Order() picks: _sortingOrder when it
 * is 0 or more, otherwise the value of _depth. SetDepth and SetSortingOrder store their value and
 * hand over to SetOrder, which writes the number to the canvas; the raycaster is switched
 * separately.
 */
#include "ui/UIDepth.h"

#include "engine/core/Object.h"
#include "ui/MethodExtension.h"

void UIDepth::Bind(engine::Binder<UIDepth>& b) {
  b.field("_depth", &UIDepth::_depth)
      .field("_sortingOrder", &UIDepth::_sortingOrder)
      .field("_needRaycaster", &UIDepth::_needRaycaster);
}

void UIDepth::awake() {
  _canvas = engine::Handle<engine::Canvas>(MethodExtension::GetOrAddComponent<engine::Canvas>(this, ""));
  if (engine::Canvas* canvas = _canvas.get()) {
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(Order());
  }
  if (_needRaycaster)
    _rayCaster = engine::Handle<engine::UiRaycaster>(
        MethodExtension::GetOrAddComponent<engine::UiRaycaster>(this, ""));
}

void UIDepth::SetOrder() {
  // The handle is empty before awake and after RemoveAll, so a setter called then brings the
  // canvas back.
  if (!_canvas.get()) {
    _canvas = engine::Handle<engine::Canvas>(MethodExtension::GetOrAddComponent<engine::Canvas>(this, ""));
    if (engine::Canvas* canvas = _canvas.get()) canvas->setOverrideSorting(true);
  }
  if (engine::Canvas* canvas = _canvas.get()) canvas->setSortingOrder(Order());
}

void UIDepth::SetDepth(UIDepthType depth) {
  _depth = depth;
  SetOrder();
}

void UIDepth::SetSortingOrder(int order) {
  // With _depth at UIPopup, 5 gives order 5 and -1 gives 30 again.
  _sortingOrder = order;
  SetOrder();
}

void UIDepth::SetNeedRaycaster(bool need) {
  _needRaycaster = need;
  if (need) {
    if (!_rayCaster.get())
      _rayCaster = engine::Handle<engine::UiRaycaster>(
          MethodExtension::GetOrAddComponent<engine::UiRaycaster>(this, ""));
  } else {
    if (engine::UiRaycaster* raycaster = _rayCaster.get()) engine::Object::destroy(raycaster);
    _rayCaster = {};
  }
}

void UIDepth::RemoveAll() {
  if (engine::UiRaycaster* raycaster = _rayCaster.get()) engine::Object::destroy(raycaster);
  _rayCaster = {};
  if (engine::Canvas* canvas = _canvas.get()) engine::Object::destroy(canvas);
  _canvas = {};
}
