/*
 * Does exact integer arithmetic on x/y pairs that are passed by value. Lengths and distances leave
 * the integers and come back as float, the rounding helpers bring a float Vector2 in, and
 * toVector2 at the end takes a pair back out.
 */
#pragma once
// Two-component integer vector (grid cells, pixel coordinates). Arithmetic wraps like the rest of the code.
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

  static constexpr Vector2Int zero() { return {0, 0}; }
  static constexpr Vector2Int one() { return {1, 1}; }
  static constexpr Vector2Int up() { return {0, 1}; }
  static constexpr Vector2Int down() { return {0, -1}; }
  static constexpr Vector2Int left() { return {-1, 0}; }
  static constexpr Vector2Int right() { return {1, 0}; }

  int& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      default:
        throw std::out_of_range("Invalid Vector2Int index!");
    }
  }
  // Reuses the switch above through const_cast. Nothing is written and the result is a copy, so a
  // const vector stays unchanged; an index other than 0 or 1 throws here too.
  int operator[](int index) const { return const_cast<Vector2Int&>(*this)[index]; }

  // Computed in int, so the sum has to fit: x = 50000 alone gives 2,500,000,000, above the int
  // maximum of 2,147,483,647. magnitude() widens to double before multiplying and returns 50000
  // for that vector.
  constexpr int sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const {
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
  }

  constexpr Vector2Int& operator+=(Vector2Int o) { return x += o.x, y += o.y, *this; }
  constexpr Vector2Int& operator-=(Vector2Int o) { return x -= o.x, y -= o.y, *this; }
  constexpr Vector2Int& operator*=(int d) { return x *= d, y *= d, *this; }

  static constexpr Vector2Int min(Vector2Int a, Vector2Int b) {
    return {math::min(a.x, b.x), math::min(a.y, b.y)};
  }
  static constexpr Vector2Int max(Vector2Int a, Vector2Int b) {
    return {math::max(a.x, b.x), math::max(a.y, b.y)};
  }
  static constexpr Vector2Int scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
  static float distance(Vector2Int a, Vector2Int b) { return Vector2Int(a.x - b.x, a.y - b.y).magnitude(); }
  static Vector2Int roundToInt(Vector2 v) { return {math::roundToInt(v.x), math::roundToInt(v.y)}; }
  static Vector2Int floorToInt(Vector2 v) { return {math::floorToInt(v.x), math::floorToInt(v.y)}; }
  static Vector2Int ceilToInt(Vector2 v) { return {math::ceilToInt(v.x), math::ceilToInt(v.y)}; }
};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vector2Int operator-(Vector2Int a) {
  return {-a.x, -a.y};
}
// Works component by component like scale() and is no dot product: (2, 3) * (4, 5) is (8, 15).
constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) {
  return {a.x * b.x, a.y * b.y};
}
constexpr Vector2Int operator*(Vector2Int a, int d) {
  return {a.x * d, a.y * d};
}
constexpr Vector2Int operator*(int d, Vector2Int a) {
  return {a.x * d, a.y * d};
}
constexpr bool operator==(Vector2Int a, Vector2Int b) {
  return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2Int a, Vector2Int b) {
  return !(a == b);
}

// A float holds whole numbers exactly up to 16,777,216; beyond that a component may be rounded, as
// 16,777,217 becomes 16,777,216.
constexpr Vector2 toVector2(Vector2Int v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

}  // namespace engine
