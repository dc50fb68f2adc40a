/*
 * Color does its arithmetic in float channels that are not clamped, so values may leave 0..1 along
 * the way. Color32 is the byte form, and the way into it is quantize, which clamps and rounds each
 * channel. Both types interpolate in two forms, where lerp limits t and then calls lerpUnclamped.
 */
#pragma once
// Colours: Color holds float channels (nominally 0..1), Color32 holds bytes.
#include <cstdint>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color32;

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // Gives transparent black, while the next constructor makes a colour opaque when alpha is left
  // out.
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color(Color32 c);  // q / 255 per channel

  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  // Not the pure (1, 1, 0): green is 235/255 and blue is 4/255.
  static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  float& operator[](int index) {
    switch (index) {
      case 0:
        return r;
      case 1:
        return g;
      case 2:
        return b;
      case 3:
        return a;
      default:
        throw std::out_of_range("Invalid Color index!");
    }
  }
  // Borrows the switch of the mutable overload, including its throw on a bad index. The cast is
  // only used to read, and the channel is returned by value.
  float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

  // The weights add up to 1, so a grey keeps its level; alpha plays no part.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const { return math::max(math::max(r, g), b); }

  static constexpr Color lerpUnclamped(Color x, Color y, float t) {
    // A t outside 0..1 extrapolates: from 0.2 to 0.6 at 1.5 gives 0.8.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color lerp(Color x, Color y, float t) { return lerpUnclamped(x, y, math::clamp01(t)); }
};

constexpr Color operator+(Color x, Color y) {
  return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
  return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Alpha is scaled along with the colour, so white * 0.5f is half transparent as well as grey.
constexpr Color operator*(Color x, float d) {
  return {x.r * d, x.g * d, x.b * d, x.a * d};
}
constexpr Color operator*(float d, Color x) {
  return {x.r * d, x.g * d, x.b * d, x.a * d};
}
constexpr Color operator/(Color x, float d) {
  return {x.r / d, x.g / d, x.b / d, x.a / d};
}
// Same tolerance as vectors.
constexpr bool operator==(Color x, Color y) {
  return Vector4(x.r, x.g, x.b, x.a) == Vector4(y.r, y.g, y.b, y.a);
}
constexpr bool operator!=(Color x, Color y) {
  return !(x == y);
}

struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(Color c);  // clamped to 0..1, scaled to 255 and rounded half to even in float; NaN gives 0

  // The byte a float channel quantises to.
  static uint8_t quantize(float channel);
  static Color32 lerp(Color32 x, Color32 y, float t);
  static Color32 lerpUnclamped(Color32 x, Color32 y, float t);

  // Compares bytes exactly, unlike Color, which allows a tolerance.
  friend constexpr bool operator==(Color32, Color32) = default;
};

// Defined down here because reading the channels needs Color32 to be complete. A byte turned into
// a float this way comes back unchanged through quantize.
constexpr Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

inline uint8_t Color32::quantize(float channel) {
  // NaN is the one value unequal to itself. It has to be caught first, since both comparisons in
  // clamp fail for it and it would pass through.
  if (channel != channel) return 0;
  const float scaled = math::clamp01(channel) * 255.0f;
  return static_cast<uint8_t>(truncToInt32(std::nearbyint(scaled)));
}

inline Color32::Color32(Color c) : r(quantize(c.r)), g(quantize(c.g)), b(quantize(c.b)), a(quantize(c.a)) {}

inline Color32 Color32::lerpUnclamped(Color32 x, Color32 y, float t) {
  // Byte arithmetic truncates toward zero like the original; extrapolation wraps into a byte.
  auto channel = [t](uint8_t from, uint8_t to) {
    // The difference is taken as int, so it can be negative: 200 to 100 at 0.5 gives 150. From 0
    // to 255 at 0.5 gives 127, where quantize(0.5f) gives 128. From 200 to 250 at 2 reaches 300,
    // which wraps to 44.
    return static_cast<uint8_t>(truncToInt32(static_cast<float>(from) + static_cast<float>(to - from) * t));
  };
  return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
}

inline Color32 Color32::lerp(Color32 x, Color32 y, float t) {
  return lerpUnclamped(x, y, math::clamp01(t));
}

inline Color32 toColor32(Color c) {
  return Color32(c);
}
constexpr Color toColor(Color32 c) {
  return Color(c);
}

}  // namespace engine
