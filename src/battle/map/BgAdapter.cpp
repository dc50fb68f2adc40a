/*
 * Sets the background's scale twice: start derives it from the screen's aspect, and the first
 * game-start event may replace it with one from the battle camera's size. The event listener lives
 * from awake to onDestroy.
 */
#include "battle/map/BgAdapter.h"

#include "core/EventDispatcher.h"
#include "data/tables/FixScreen.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

float BgAdapter::ScaleForAspect(float screenAspect) {
  const float design = Orvane::FixScreen::height / Orvane::FixScreen::width;
  // The larger aspect is divided by the smaller. Against a 16:9 design (1.78), a 20:9 screen
  // (2.22) gives 1.25 and a 4:3 one gives 1.33.
  return screenAspect > design ? screenAspect / design : design / screenAspect;
}

void BgAdapter::awake() {
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_Start,
                                           Listener::of<&BgAdapter::OnGameStart>(this));
}

void BgAdapter::onDestroy() {
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Game_Start,
                                              Listener::of<&BgAdapter::OnGameStart>(this));
}

void BgAdapter::start() {
  if (engine::Screen::width() <= 0) return;
  const float s = ScaleForAspect(static_cast<float>(engine::Screen::height()) /
                                 static_cast<float>(engine::Screen::width()));
  transform().setLocalScale(engine::Vector3(s, s, s));
}

void BgAdapter::OnGameStart(BaseEventArgs&) {
  if (_isAdapter) return;
  engine::Camera* camera = engine::Camera::main();
  // A camera at or below the idle size keeps the scale that start chose; one at twice that size
  // gives 2.
  if (camera && camera->orthographicSize > Orvane::FixScreen::idleCameraSize) {
    const float s = camera->orthographicSize / Orvane::FixScreen::idleCameraSize;
    transform().setLocalScale(engine::Vector3(s, s, s));
  }
  _isAdapter = true;
}
