#pragma once
// The single-finger view of the engine's input, and UI rectangles in screen space.
#include <array>

#include "core/Singleton.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class InputWrapper : public Foundation::Singleton<InputWrapper> {
 public:
  // Exactly one finger on the screen.
  bool IsTouchScreen() const;
  // The first touch's screen position with z 0; the zero vector without touches.
  engine::Vector3 GetCursorPosition() const;

  // `camera` is the camera of a canvas drawn through one; null for a canvas drawn in screen space, whose
  // world positions already are screen pixels.
  engine::Vector3 GetSpacePos(const engine::RectTransform& rect, const engine::Camera* camera) const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<engine::Vector3, 4> GetSpaceCorners(const engine::RectTransform& rect,
                                                 const engine::Camera* camera) const;
  engine::Rect GetSpaceRect(const engine::RectTransform& rect, const engine::Camera* camera) const;
  bool RectContainsScreenPoint(engine::Vector3 point, const engine::RectTransform& rect,
                               const engine::Camera* camera) const;

 private:
  friend class Foundation::Singleton<InputWrapper>;
  InputWrapper() = default;
};
