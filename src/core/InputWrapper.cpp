/*
 * Reads touches from the engine's input and maps UI rectangles to screen space. The rectangle
 * methods build on one another: the corners are projected one by one, the rect is spanned from
 * them, and the hit test asks that rect.
 */
#include "core/InputWrapper.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"

namespace {

engine::Vector3 ToScreen(engine::Vector3 world, const engine::Camera* camera) {
  return camera ? camera->worldToScreenPoint(world) : world;
}

}  // namespace

bool InputWrapper::IsTouchScreen() const {
  return engine::Input::touchCount() == 1;
}

engine::Vector3 InputWrapper::GetCursorPosition() const {
  // Touch 0 is read only when there is one. A touch at the origin gives the same zero vector, so
  // the result alone does not tell whether a finger is down.
  if (engine::Input::touchCount() == 0) return engine::Vector3::zero();
  return engine::toVector3(engine::Input::getTouch(0).position);
}

engine::Vector3 InputWrapper::GetSpacePos(const engine::RectTransform& rect,
                                          const engine::Camera* camera) const {
  return ToScreen(rect.position(), camera);
}

std::array<engine::Vector3, 4> InputWrapper::GetSpaceCorners(const engine::RectTransform& rect,
                                                             const engine::Camera* camera) const {
  std::array<engine::Vector3, 4> corners = rect.getWorldCorners();
  for (auto& corner : corners) corner = ToScreen(corner, camera);
  return corners;
}

engine::Rect InputWrapper::GetSpaceRect(const engine::RectTransform& rect,
                                        const engine::Camera* camera) const {
  auto corners = GetSpaceCorners(rect, camera);
  // Opposite corners (10, 20) and (110, 70) give a rect at (10, 20), 100 wide and 50 high.
  return engine::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

bool InputWrapper::RectContainsScreenPoint(engine::Vector3 point, const engine::RectTransform& rect,
                                           const engine::Camera* camera) const {
  return GetSpaceRect(rect, camera).contains(point);
}
