#pragma once
// An orbit camera: circles its target at a distance that follows the pitch (a parabola between the
// pitch and distance limits), zooms by the scroll wheel or vertical drags, turns by horizontal drags and
// looks at a point above the target.
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class MainCameraCtrl : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> target;  // the followed object; nothing moves without one
  float horizontalAngle = 270.f;
  float initialHeight = 2.f;
  float initialAngle = 40.f;
  float maxAngle = 50.f;
  float minAngle = 35.f;
  float initialDistance = 0.f;
  float maxDistance = 20.f;
  float minDistance = 5.f;
  float zoomSpeed = 50.f;
  float swipeSpeed = 50.f;
  float scrollWheel = 0.f;
  float tempAngle = 0.f;
  bool isMousePress = false;
  engine::Vector2 mousePosOffset;

  void InitCamera();
  // Each drag delta in screen pixels; a zero delta when the drag ends.
  void HandleCameraEvent(engine::Vector2 delta);
  float GetZoomValue(engine::Vector2 delta) const;
  void ZoomCamera(engine::Vector2 delta);
  void SwipeScreen(engine::Vector2 delta);
  float Calculate() const;
  float DistanceOf(float pitch) const;
  void FollowPlayer();
  void RotateCamera();

 protected:
  void start() override { InitCamera(); }
  void lateUpdate() override;

 private:
  float xVelocity = 0.f;
};
