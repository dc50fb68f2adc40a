#pragma once
// Fits a camera's viewport to a target aspect ratio: on a screen taller than the target the picture is a
// centred horizontal band. It paints the whole screen black with one render first, so the bars stay
// black, and narrows the viewport after that render.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

class CameraAdapter : public engine::Behaviour {
 public:
  float Aspect() const { return aspect; }
  // Stores only values above 0; refreshes in any case.
  void SetAspect(float value);
  void SetRefreshCameraRect();
  void RefreshCameraRect();
  void UpdateRect();

  engine::Handle<engine::Camera> uiCamera;
  bool IsMainCamera = false;
  bool WidthAdapter = true;
  bool NeedUpdateRect = false;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationFocus(bool focused) override;

 private:
  engine::Camera* TargetCamera();
  void Listen(engine::Camera* camera);
  void OnPostRender();

  float aspect = 1.7777778f;
  bool defaultExcute = false;
  int defaultMask = -1;
  engine::Color defaultColor;
  bool colorSaved = false;
  engine::Handle<engine::Camera> listened;
  int listenerId = 0;
};
