#pragma once
// What the guide's three marker windows share: each points at a spot of the target map, mapped once from
// the world (main camera) to the UI fx root (UI camera) when placed, and runs one pulse at a time.
#include "core/BaseEventArgs.h"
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
};
