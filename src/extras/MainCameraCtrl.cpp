/*
 * Keeps the camera on an orbit described by a pitch, a horizontal angle and a distance derived
 * from the pitch. Drag events update the pitch and store the offset; lateUpdate then places the
 * camera and turns the horizontal angle. Pitch easing therefore advances only when an event
 * arrives, while turning goes on every frame that has a target.
 */
#include "extras/MainCameraCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void MainCameraCtrl::InitCamera() {
  tempAngle = initialAngle;
  initialDistance = DistanceOf(initialAngle);
}

// With the default limits this is 15 / (15 * 15), about 0.067 degrees per squared unit of
// distance.
float MainCameraCtrl::Calculate() const {
  const float span = maxDistance - minDistance;
  return (maxAngle - minAngle) / (span * span);
}

float MainCameraCtrl::DistanceOf(float pitch) const {
  const float k = Calculate();
  // Inverts the parabola: pitch 40 gives 5 + sqrt(5 / 0.067), about 13.7. The max keeps the root
  // from going negative below minAngle.
  const float distance = minDistance + std::sqrt(std::max(0.f, (pitch - minAngle) / k));
  return engine::math::clamp(distance, minDistance, maxDistance);
}

void MainCameraCtrl::HandleCameraEvent(engine::Vector2 delta) {
  ZoomCamera(delta);
  SwipeScreen(delta);
}

float MainCameraCtrl::GetZoomValue(engine::Vector2 delta) const {
  const float wheel = engine::Input::getAxis("Mouse ScrollWheel");
  if (wheel != 0.f) return wheel;
  if (delta.sqrMagnitude() < 1e-10f) return 0.f;
  return delta.y * engine::Time::deltaTime() * zoomSpeed * 0.01f;
}

void MainCameraCtrl::ZoomCamera(engine::Vector2 delta) {
  const float z = GetZoomValue(delta);
  scrollWheel = z;
  // A zero value leaves the earlier goal in place, so easing towards it continues. A wheel step of
  // 0.1 at pitch 40 sets the goal to 37.
  if (z != 0.f)
    tempAngle = engine::math::clamp(initialAngle - 2.f * z * (maxAngle - minAngle), minAngle, maxAngle);
  if (tempAngle != initialAngle) {
    // The factor is capped at 1, so a frame longer than 0.1 s lands on the goal instead of
    // overshooting.
    initialAngle +=
        (tempAngle - initialAngle) * engine::math::clamp(engine::Time::deltaTime() * 10.f, 0.f, 1.f);
    initialDistance = DistanceOf(initialAngle);
  }
}

void MainCameraCtrl::SwipeScreen(engine::Vector2 delta) {
  mousePosOffset = delta;
  isMousePress = delta.sqrMagnitude() >= 1e-10f;
}

void MainCameraCtrl::lateUpdate() {
  if (!target.get()) return;
  FollowPlayer();
  RotateCamera();
}

void MainCameraCtrl::FollowPlayer() {
  engine::SceneObject* followed = target.get();
  if (!followed) return;
  const float p = initialAngle * 0.017453292f, y = horizontalAngle * 0.017453292f, d = initialDistance;
  const engine::Vector3 at = followed->transform().position();
  const engine::Vector3 offset(d * engine::math::cos(p) * engine::math::cos(y), d * engine::math::sin(p),
                               d * engine::math::cos(p) * engine::math::sin(y));
  transform().setPosition(at + offset);
  transform().lookAt(at + engine::Vector3(0.f, initialHeight, 0.f));
}

void MainCameraCtrl::RotateCamera() {
  const float dt = engine::Time::deltaTime();
  // The goal is relative to the current angle, so a zero offset lets the turn die out.
  const float goal = horizontalAngle - mousePosOffset.x * dt * swipeSpeed;
  horizontalAngle = engine::math::smoothDamp(horizontalAngle, goal, xVelocity, 0.1f,
                                             std::numeric_limits<float>::infinity(), dt);
}
