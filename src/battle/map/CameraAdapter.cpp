/*
 * Finds its own camera in awake and sets that camera's orthographic size once in start, from the
 * screen's aspect.
 */
#include "battle/map/CameraAdapter.h"

#include "data/tables/FixScreen.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"

namespace Orvane {

float CameraAdapter::AdaptedSize(float screenAspect, float current) {
  const float design = FixScreen::height / FixScreen::width;
  // The taller case scales the idle size, not the current one: aspect 2.22 against a design of
  // 1.78 gives 1.25 times idleCameraSize.
  return screenAspect > design ? screenAspect / design * FixScreen::idleCameraSize : current;
}

void CameraAdapter::awake() {
  _camera = engine::Handle<engine::Camera>(getComponent<engine::Camera>());
}

void CameraAdapter::start() {
  engine::Camera* camera = _camera.get();
  if (!camera || engine::Screen::width() <= 0) return;
  const float screen =
      static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  camera->orthographicSize = AdaptedSize(screen, camera->orthographicSize);
}

}  // namespace Orvane
