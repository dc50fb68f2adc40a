#pragma once
// A tap on a window's full-screen backdrop, around its panel, closes the window.
#include <functional>

#include "engine/scene/RectTransform.h"
#include "ui/EventTriggerListener.h"

namespace windows {

inline void CloseOnBackdropTap(engine::RectTransform* backdrop, engine::Object* window,
                               std::function<void()> close) {
  if (!backdrop) return;
  EventTriggerListener::Get(&backdrop->sceneObject())
      ->SetEventHandle(EnumTouchEventType::OnClick,
                       OnTouchEventHandle::Of(
                           window, [close = std::move(close)](engine::SceneObject*, engine::BaseEventData*,
                                                              const TouchParams&) { close(); }));
}

}  // namespace windows
