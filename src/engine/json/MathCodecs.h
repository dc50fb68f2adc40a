/*
 * Reads and writes the maths types by passing them through a fixed-size std::array of numbers.
 * readItems checks the length and hands each item to the item type's own JsonCodec; writeItems
 * goes the other way. FloatArrayCodec adds the step between array and value, which a small traits
 * struct supplies, so the vectors, Rect and Quaternion share one implementation. Vector2Int uses
 * the same helpers with int items, and Color accepts further forms on reading. A failed read
 * leaves the caller's value as it was.
 */
#pragma once
// The engine's maths types in JSON: vectors and Rect as arrays of numbers, Quaternion as its Euler degrees,
// Color as [r, g, b], [r, g, b, a] or "#RRGGBB[AA]".
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/json/JsonCodec.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

namespace detail {

// An array of exactly N items of type T, all of which read; `out` is untouched otherwise.
template <class T, std::size_t N, class J>
bool readItems(const J& j, std::array<T, N>& out, std::string_view expected, JsonProblems& problems) {
  if (!j.is_array() || j.size() != N) return problems.fail(JsonFault::WrongType, expected, j);
  std::array<T, N> items{};
  for (std::size_t i = 0; i < N; ++i) {
    // Needs a name so that it lives through the item's read: a problem recorded there then carries
    // this index in its path. An unnamed scope would pop the step at once.
    auto step = problems.at(i);
    // Stops at the first bad item, so later ones in the same array are not reported.
    if (!JsonCodec<T>::read(j[i], items[i], problems)) return false;
  }
  out = items;
  return true;
}

template <class J, class T, std::size_t N>
J writeItems(const std::array<T, N>& items, const JsonFormat& format) {
  J out = J::array();
  for (const T& item : items) out.push_back(JsonCodec<T>::template write<J>(item, format));
  return out;
}

// "#RRGGBB" or "#RRGGBBAA"; false on anything else.
bool parseHexColor(std::string_view text, Color& out);

// A type held as N floats: Traits gives toFloats/fromFloats and the noun for messages.
template <class V, std::size_t N, class Traits>
struct FloatArrayCodec {
  template <class J>
  static bool read(const J& j, V& value, JsonProblems& problems) {
    std::array<float, N> floats{};
    if (!readItems(j, floats, Traits::expected, problems)) return false;
    value = Traits::fromFloats(floats);
    return true;
  }
  template <class J>
  static J write(const V& value, const JsonFormat& format) {
    return writeItems<J>(Traits::toFloats(value), format);
  }
};

struct Vector2Floats {
  static constexpr std::string_view expected = "array of 2 numbers";
  static Vector2 fromFloats(const std::array<float, 2>& v) { return {v[0], v[1]}; }
  static std::array<float, 2> toFloats(const Vector2& v) { return {v.x, v.y}; }
};
struct Vector3Floats {
  static constexpr std::string_view expected = "array of 3 numbers";
  static Vector3 fromFloats(const std::array<float, 3>& v) { return {v[0], v[1], v[2]}; }
  static std::array<float, 3> toFloats(const Vector3& v) { return {v.x, v.y, v.z}; }
};
struct Vector4Floats {
  static constexpr std::string_view expected = "array of 4 numbers";
  static Vector4 fromFloats(const std::array<float, 4>& v) { return {v[0], v[1], v[2], v[3]}; }
  static std::array<float, 4> toFloats(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};
// The last two numbers are a size, not the far corner: [10, 20, 30, 40] is 30 wide and 40 high.
struct RectFloats {
  static constexpr std::string_view expected = "array of 4 numbers";
  static Rect fromFloats(const std::array<float, 4>& v) { return {v[0], v[1], v[2], v[3]}; }
  static std::array<float, 4> toFloats(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
};
// The angles themselves are not kept, only the rotation built from them, so the numbers written
// back need not be the ones that were read.
struct EulerFloats {
  static constexpr std::string_view expected = "array of 3 numbers";
  static Quaternion fromFloats(const std::array<float, 3>& v) {
    return Quaternion::euler(Vector3(v[0], v[1], v[2]));
  }
  static std::array<float, 3> toFloats(const Quaternion& q) {
    Vector3 e = q.eulerAngles();
    return {e.x, e.y, e.z};
  }
};

}  // namespace detail

template <>
struct JsonCodec<Vector2> : detail::FloatArrayCodec<Vector2, 2, detail::Vector2Floats> {};
template <>
struct JsonCodec<Vector3> : detail::FloatArrayCodec<Vector3, 3, detail::Vector3Floats> {};
template <>
struct JsonCodec<Vector4> : detail::FloatArrayCodec<Vector4, 4, detail::Vector4Floats> {};
template <>
struct JsonCodec<Rect> : detail::FloatArrayCodec<Rect, 4, detail::RectFloats> {};
template <>
struct JsonCodec<Quaternion> : detail::FloatArrayCodec<Quaternion, 3, detail::EulerFloats> {};

// Does not go through FloatArrayCodec because a float cannot hold every int: 16777217 would become
// 16777216.
template <>
struct JsonCodec<Vector2Int> {
  template <class J>
  static bool read(const J& j, Vector2Int& value, JsonProblems& problems) {
    std::array<int, 2> v{};
    if (!detail::readItems(j, v, "array of 2 integers", problems)) return false;
    value = Vector2Int(v[0], v[1]);
    return true;
  }
  template <class J>
  static J write(const Vector2Int& value, const JsonFormat& format) {
    return detail::writeItems<J>(std::array<int, 2>{value.x, value.y}, format);
  }
};

template <>
struct JsonCodec<Color> {
  template <class J>
  static bool read(const J& j, Color& value, JsonProblems& problems) {
    if (j.is_string()) {
      // parseHexColor leaves value alone when it fails, so a bad text keeps the old colour.
      if (!detail::parseHexColor(j.template get_ref<const std::string&>(), value))
        return problems.fail(JsonFault::BadText, "colour text", j);
      return true;
    }
    // Three items take an alpha of 1, so [1, 0, 0] is opaque red.
    if (j.is_array() && j.size() == 3) {
      std::array<float, 3> rgb{};
      if (!detail::readItems(j, rgb, "array of 3 or 4 numbers", problems)) return false;
      value = Color(rgb[0], rgb[1], rgb[2], 1.f);
      return true;
    }
    // Whatever is left comes here, including null, objects and arrays of other lengths. readItems
    // turns those down, and the expected text names both accepted lengths.
    std::array<float, 4> rgba{};
    if (!detail::readItems(j, rgba, "array of 3 or 4 numbers", problems)) return false;
    value = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
  }
  // Writes four numbers whichever form was read, so "#FF0000" goes back out as 1, 0, 0, 1.
  template <class J>
  static J write(const Color& value, const JsonFormat& format) {
    return detail::writeItems<J>(std::array<float, 4>{value.r, value.g, value.b, value.a}, format);
  }
};

}  // namespace engine
