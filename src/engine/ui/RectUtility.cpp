/*
 * Converts between screen points and the plane of a rect. A screen point becomes a ray, the ray is
 * cut with the rect's plane, and the resulting local point is either returned, moved to world
 * space or tested against the rect.
 */
#include "engine/ui/RectUtility.h"

#include <cmath>

namespace engine::ui {

Ray screenRay(const Camera* camera, Vector2 screenPoint) {
  if (camera) return camera->screenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.f));
  return Ray{Vector3(screenPoint.x, screenPoint.y, 0.f), Vector3(0.f, 0.f, 1.f)};
}

bool rayToLocalPoint(const Transform& t, const Ray& ray, Vector2& local) {
  // Solve origin + a*x + b*y = ray.origin + s*direction for the rect plane's axes x and y.
  const Matrix4x4& m = t.localToWorldMatrix();
  Vector3 x(m(0, 0), m(1, 0), m(2, 0));
  Vector3 y(m(0, 1), m(1, 1), m(2, 1));
  Vector3 origin(m(0, 3), m(1, 3), m(2, 3));
  Vector3 back = -ray.direction;
  Vector3 rhs = ray.origin - origin;
  // Cramer's rule with shared cross products. For an unrotated, unscaled rect at (10, 20) and a
  // pixel-space ray through (15, 26), det is -1 and local becomes (5, 6).
  Vector3 yBack = Vector3::cross(y, back);
  float det = Vector3::dot(x, yBack);
  // Near zero when the ray is parallel to the plane or an axis is scaled to zero. The negated test
  // also rejects NaN.
  if (!(std::fabs(det) > 1e-30f)) return false;
  local.x = Vector3::dot(rhs, yBack) / det;
  local.y = Vector3::dot(x, Vector3::cross(rhs, back)) / det;
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool screenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint, const Camera* camera,
                                        Vector2& local) {
  return rayToLocalPoint(rt, screenRay(camera, screenPoint), local);
}

bool screenPointToWorldPointInRectangle(const RectTransform& rt, Vector2 screenPoint, const Camera* camera,
                                        Vector3& world) {
  Vector2 local;
  if (!screenPointToLocalPointInRectangle(rt, screenPoint, camera, local)) return false;
  // The hit lies in the rect's plane, so local z is 0.
  world = rt.transformPoint(Vector3(local.x, local.y, 0.f));
  return true;
}

Vector2 worldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return toVector2(world);
  return toVector2(camera->worldToScreenPoint(world));
}

bool rectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint, const Camera* camera) {
  Vector2 local;
  return screenPointToLocalPointInRectangle(rt, screenPoint, camera, local) && rt.rect().contains(local);
}

}  // namespace engine::ui
