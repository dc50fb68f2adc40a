/*
 * Letterboxing runs in two stages. RefreshCameraRect() blanks the camera and renders the full
 * screen black; the post-render listener then calls UpdateRect(), which restores the camera's mask
 * and colour and sets the fitted viewport. NeedUpdateRect links the stages, and with IsMainCamera
 * set the listener leaves the second one to an explicit UpdateRect() call.
 */
#include "extras/CameraAdapter.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"

void CameraAdapter::awake() {
  defaultExcute = false;
}

void CameraAdapter::start() {
  SetRefreshCameraRect();
}

void CameraAdapter::onDestroy() {
  if (engine::Camera* camera = listened.get()) camera->removePostRenderListener(listenerId);
}

void CameraAdapter::onApplicationFocus(bool focused) {
  if (focused) RefreshCameraRect();
}

void CameraAdapter::SetAspect(float value) {
  if (value > 0.f) aspect = value;
  RefreshCameraRect();
}

void CameraAdapter::SetRefreshCameraRect() {
  if (defaultExcute) return;
  RefreshCameraRect();
  defaultExcute = true;
}

engine::Camera* CameraAdapter::TargetCamera() {
  if (!uiCamera.get()) uiCamera = engine::Handle<engine::Camera>(getComponent<engine::Camera>());
  return uiCamera.get();
}

void CameraAdapter::Listen(engine::Camera* camera) {
  // Keeps one listener on one camera, so repeated refreshes do not stack callbacks.
  if (listened.get() == camera) return;
  if (engine::Camera* old = listened.get()) old->removePostRenderListener(listenerId);
  listened = engine::Handle<engine::Camera>(camera);
  // The callback holds a handle rather than this, so it does nothing once the adapter is gone.
  listenerId = camera->addPostRenderListener([self = engine::Handle<CameraAdapter>(this)] {
    if (CameraAdapter* adapter = self.get()) adapter->OnPostRender();
  });
}

void CameraAdapter::OnPostRender() {
  if (NeedUpdateRect && !IsMainCamera) {
    UpdateRect();
    NeedUpdateRect = false;
  }
}

void CameraAdapter::RefreshCameraRect() {
  engine::Camera* camera = TargetCamera();
  if (!camera) return;
  Listen(camera);
  const float screenAspect =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // Near matches need no bars: 1366x768 is about 1.7786, within 0.01 of 1.7778.
  if (aspect <= 0.f || std::fabs(screenAspect - aspect) <= 0.01f) {
    camera->rect = engine::Rect(0.f, 0.f, 1.f, 1.f);
    return;
  }
  defaultMask = camera->cullingMask;
  camera->cullingMask = 0;
  // Saved once, because a later refresh may find the black set below instead of the real colour.
  if (!colorSaved) {
    defaultColor = camera->backgroundColor;
    colorSaved = true;
  }
  camera->backgroundColor = engine::Color(0.f, 0.f, 0.f, 1.f);
  if (sceneObject().activeInHierarchy()) {
    // Set before render(), so that the listener finds it when that render ends.
    NeedUpdateRect = true;
    camera->rect = engine::Rect(0.f, 0.f, 1.f, 1.f);
    camera->render();  // paints the whole screen black, then the viewport is fitted
  }
}

void CameraAdapter::UpdateRect() {
  engine::Camera* camera = TargetCamera();
  if (!camera) return;
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  float width = 1.f, height = 1.f;
  if (aspect < w / h) {
    // Side bars appear only with WidthAdapter off: aspect 1.3333 on 1920x1080 gives width 0.75
    // and, centred, x 0.125.
    if (!WidthAdapter) width = aspect * h / w;
  } else {
    // A 1024x768 screen with aspect 1.7778 gives height 0.75, leaving bars of 0.125 above and
    // below.
    height = w / (aspect * h);
  }
  camera->backgroundColor = defaultColor;
  camera->cullingMask = defaultMask;
  if (width < 1.f || height < 1.f) {
    camera->rect = engine::Rect((1.f - width) / 2.f, (1.f - height) / 2.f, width, height);
  } else {
    camera->rect = engine::Rect(0.f, 0.f, 1.f, 1.f);
  }
}
