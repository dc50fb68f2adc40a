#pragma once
// Axis-aligned rectangles: Rect in floats (origin at its minimum corner), RectInt in integers.
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vector2 position, Vector2 size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static constexpr Rect minMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }

  // The min/max setters keep the opposite edge where it is.
  constexpr void setXMin(float v) {
    const float right = xMax();
    x = v, width = right - v;
  }
  constexpr void setYMin(float v) {
    const float top = yMax();
    y = v, height = top - v;
  }
  constexpr void setXMax(float v) { width = v - x; }
  constexpr void setYMax(float v) { height = v - y; }
  constexpr void setMin(Vector2 v) { setXMin(v.x), setYMin(v.y); }
  constexpr void setMax(Vector2 v) { setXMax(v.x), setYMax(v.y); }
  constexpr void setPosition(Vector2 v) { x = v.x, y = v.y; }
  constexpr void setSize(Vector2 v) { width = v.x, height = v.y; }
  constexpr void setCenter(Vector2 c) { x = c.x - width / 2.0f, y = c.y - height / 2.0f; }

  // Minimum edges inclusive, maximum edges exclusive. A rect with a negative size contains a point
  // only when allowInverse is set.
  constexpr bool contains(Vector2 p, bool allowInverse = false) const {
    if (allowInverse) return orderedRect().contains(p);
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool contains(Vector3 p, bool allowInverse = false) const {
    return contains(toVector2(p), allowInverse);
  }
  // Shared interior, touching edges do not count.
  constexpr bool overlaps(const Rect& o, bool allowInverse = false) const {
    if (allowInverse) return orderedRect().overlaps(o.orderedRect());
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  // The same rect with non-negative width and height.
  constexpr Rect orderedRect() const {
    return minMaxRect(math::min(xMin(), xMax()), math::min(yMin(), yMax()), math::max(xMin(), xMax()),
                      math::max(yMin(), yMax()));
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr RectInt() = default;
  constexpr RectInt(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}

  constexpr int xMin() const { return math::min(x, x + width); }
  constexpr int yMin() const { return math::min(y, y + height); }
  constexpr int xMax() const { return math::max(x, x + width); }
  constexpr int yMax() const { return math::max(y, y + height); }
  constexpr Vector2Int position() const { return {x, y}; }
  constexpr Vector2Int size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }

  // Minimum edges inclusive, maximum edges exclusive.
  constexpr bool contains(Vector2Int p) const {
    return p.x >= xMin() && p.y >= yMin() && p.x < xMax() && p.y < yMax();
  }
  constexpr bool overlaps(const RectInt& o) const {
    return o.xMin() < xMax() && o.xMax() > xMin() && o.yMin() < yMax() && o.yMax() > yMin();
  }

  friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace engine
