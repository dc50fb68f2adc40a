#pragma once
// Fits the canvas to the real screen: the scaler matches the screen's height on screens wider than the
// 1080 x 1920 design, its width otherwise.
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace UIFramework {
struct FixScreen {
  static constexpr float width = 1080;
  static constexpr float height = 1920;
};
}  // namespace UIFramework

class RootCanvas : public engine::Behaviour {
 public:
  // The first RootCanvas made; a later one does not replace it.
  static RootCanvas* Instance();

  engine::Canvas* UICanvas() const { return canvas.get(); }
  engine::RectTransform* RectTrans() const { return _rectTrans.get(); }
  void SetRectTrans(engine::RectTransform* rect) { _rectTrans = engine::Handle<engine::RectTransform>(rect); }
  engine::Camera* UICamera() const;
  float Match() const;
  // The screen's scale against the design on the matched axis.
  float AdapterFit() const;

  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::CanvasScaler> canvasScaler;

 protected:
  void awake() override;

 private:
  engine::Handle<engine::RectTransform> _rectTrans;
};

// Scales a background so that it covers the whole canvas, whatever the screen's shape.
class BackgroundAdapter : public engine::Behaviour {
 protected:
  void start() override;
};
