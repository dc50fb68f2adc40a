#pragma once
// What the guide's three marker windows share: each points at a spot of the target map, mapped once from
// the world (main camera) to the UI fx root (UI camera) when placed, and runs one pulse at a time.
#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "core/BaseEventArgs.h"
#include "core/EnumEventType.h"
#include "core/Listener.h"
#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Binder.h"
#include "engine/ui/Image.h"
#include "ui/UIWindow.h"

class UIGuideMarkerWindow : public UIWindow {
 public:
  engine::Handle<engine::Image> _image;

  void InitWindow(const std::any& /*arg*/) override {}
  // Ends the running pulse, completing it.
  void GameBack(BaseEventArgs& args);

 protected:
  void awake() override;
  void onDestroy() override;
  // The marker closes itself on this event: the listener stays until the window is destroyed.
  void CloseOn(EnumEventType type, Listener listener);
  // Placed as an effect: [0] world position, [1] the rectangle to map into (a handle), [2] the action.
  // Fades the marker in there, grows it to full size, then pulses it `loops` times; gives the action.
  std::function<void()> StartAt(const std::vector<std::any>& args, int loops, engine::LoopType loopType);
  // The shared template field of a marker window type W.
  template <class W>
  static void BindImage(engine::Binder<W>& b) {
    b.field("_image", static_cast<engine::Handle<engine::Image> W::*>(&UIGuideMarkerWindow::_image));
  }
  // The world point as a local point of `rect`'s space (the fx root when null), z = 0.
  static engine::Vector3 MapPoint(engine::Vector3 worldPos, engine::RectTransform* rect = nullptr);
  void RestartPulse();

  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Sequence _sequence;

 private:
  std::optional<std::pair<EnumEventType, Listener>> _closeListener;
};
