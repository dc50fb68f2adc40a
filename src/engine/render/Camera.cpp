/*
 * Converts points between world, viewport and screen space for one camera, and counts its renders
 * while calling the post-render listeners. Viewport space is the hub: the world/screen conversions
 * chain through it, with pixelRect giving the pixel side and halfHeightAt the world side. z passes
 * through the viewport and screen steps unchanged as the distance along the view direction, so
 * going back to the world needs that same z.
 */
#include "engine/render/Camera.h"

#include "engine/core/Guard.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Camera* Camera::main() {
  for (SceneObject* o : SceneObject::findAllWithTag("MainCamera")) {
    for (Camera* c : o->getComponents<Camera>())
      if (c->enabled()) return c;
  }
  return nullptr;
}

const void* Camera::uniqueKind() const {
  static const char kind = 0;
  return &kind;
}

Rect Camera::pixelRect() const {
  float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
  float h =
      targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
  // The edges are clamped, not the size, so a rectangle hanging off the target is cropped: x =
  // -0.25 with width 1 on 800 pixels gives 0 to 600, not 800 wide.
  float x0 = math::clamp01(rect.x) * w;
  float y0 = math::clamp01(rect.y) * h;
  float x1 = math::clamp01(rect.x + rect.width) * w;
  float y1 = math::clamp01(rect.y + rect.height) * h;
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

float Camera::aspect() const {
  Rect p = pixelRect();
  // A viewport without height counts as square, which avoids a division by zero.
  return p.height > 0.f ? p.width / p.height : 1.f;
}

float Camera::halfHeightAt(float z) const {
  if (orthographic) return orthographicSize;
  // Half the vertical angle spans the half height: 60 degrees at z = 10 gives 10 * tan(30°), about
  // 5.77. A negative z gives a negative extent.
  return z * static_cast<float>(
                 std::tan(static_cast<double>(fieldOfView) * 0.5 * 3.14159265358979323846 / 180.0));
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
  Vector3 v = transform().inverseTransformPoint(world);
  float halfH = halfHeightAt(v.z);
  float halfW = halfH * aspect();
  // In perspective the extents shrink to zero at the camera's own plane, where the division has no
  // answer; the viewport centre stands in.
  if (halfH == 0.f || halfW == 0.f) return Vector3(0.5f, 0.5f, v.z);
  return Vector3((v.x / halfW + 1.f) * 0.5f, (v.y / halfH + 1.f) * 0.5f, v.z);
}

Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const {
  float halfH = halfHeightAt(viewport.z);
  float halfW = halfH * aspect();
  Vector3 v((viewport.x * 2.f - 1.f) * halfW, (viewport.y * 2.f - 1.f) * halfH, viewport.z);
  return transform().transformPoint(v);
}

Vector3 Camera::viewportToScreenPoint(Vector3 viewport) const {
  Rect p = pixelRect();
  return Vector3(p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z);
}

Vector3 Camera::screenToViewportPoint(Vector3 screen) const {
  Rect p = pixelRect();
  float vx = p.width != 0.f ? (screen.x - p.x) / p.width : 0.f;
  float vy = p.height != 0.f ? (screen.y - p.y) / p.height : 0.f;
  return Vector3(vx, vy, screen.z);
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::screenPointToRay(Vector3 screen) const {
  if (orthographic) {
    Vector3 origin = screenToWorldPoint(Vector3(screen.x, screen.y, nearClipPlane));
    return Ray{origin, transform().forward()};
  }
  Vector3 origin = transform().position();
  // Depth 1 is arbitrary: every positive depth under this pixel lies on the same line, and the
  // direction is normalized afterwards.
  Vector3 through = screenToWorldPoint(Vector3(screen.x, screen.y, 1.f));
  return Ray{origin, (through - origin).normalized()};
}

void Camera::render() {
  ++renders_;
  // Because the loop runs over a copy, a listener removed by another during this pass is still
  // called, and one added now first runs at the next render.
  const auto listeners = postRender_;  // a listener may remove itself
  for (const auto& [id, listener] : listeners) guarded(this, "post-render", listener);
}

int Camera::addPostRenderListener(std::function<void()> listener) {
  postRender_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void Camera::removePostRenderListener(int id) {
  std::erase_if(postRender_, [id](const auto& entry) { return entry.first == id; });
}

void Camera::Bind(Binder<Camera>& b) {
  b.field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask)
      .field("layerCullDistances", &Camera::layerCullDistances)
      .field("layerCullSpherical", &Camera::layerCullSpherical)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("clearFlags", &Camera::clearFlags)
      .field("rect", &Camera::rect)
      .field("targetTexture", &Camera::targetTexture);
}

}  // namespace engine
