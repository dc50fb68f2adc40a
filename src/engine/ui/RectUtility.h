#pragma once
// Screen points against rect transforms. The ray runs from the camera through the point (a null camera:
// the point itself along +z, pixel space); it meets the rect's plane, and `local` is pivot-relative
// (compare with rect()). Each answers false when the ray is parallel to the plane.
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"

namespace engine::ui {

Ray screenRay(const Camera* camera, Vector2 screenPoint);
// The point where the ray meets the plane of t's local xy, in t's local coordinates.
bool rayToLocalPoint(const Transform& t, const Ray& ray, Vector2& local);

bool screenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint, const Camera* camera,
                                        Vector2& local);
bool screenPointToWorldPointInRectangle(const RectTransform& rt, Vector2 screenPoint, const Camera* camera,
                                        Vector3& world);
// A null camera maps world straight to pixels.
Vector2 worldToScreenPoint(const Camera* camera, Vector3 world);
bool rectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint, const Camera* camera);

}  // namespace engine::ui
