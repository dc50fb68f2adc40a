/*
 * Recomputes a UI rect's offsets from the screen's safe area each frame, so a rotation or resize
 * is picked up without any event.
 */
#include "battle/map/ViewAdapter.h"

#include "engine/app/Screen.h"
#include "engine/math/Rect.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"

void ViewAdapter::awake() {
  _rectTransform = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
  Adapt();
}

void ViewAdapter::update() {
  Adapt();
}

void ViewAdapter::Adapt() {
  engine::RectTransform* rect = _rectTransform.get();
  if (!rect) return;
  const engine::Rect area = engine::Screen::safeArea();
  // Screen height 2000 with a safe area from 60 to 1910 gives 1850 + 60 - 2000 = -90: the top edge
  // drops by 90.
  if (_isTopAdapter)
    rect->setOffsetMax(
        engine::Vector2(0.f, area.height + area.yMin() - static_cast<float>(engine::Screen::height())));
  if (_isDownAdapter) rect->setOffsetMin(engine::Vector2(0.f, area.yMin()));
}

void ViewAdapter::Bind(engine::Binder<ViewAdapter>& b) {
  b.field("_isTopAdapter", &ViewAdapter::_isTopAdapter).field("_isDownAdapter", &ViewAdapter::_isDownAdapter);
}
