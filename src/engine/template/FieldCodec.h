#pragma once
// How each bindable field type reads from template JSON, writes back and copies for a clone.
// read() returns false on a value of the wrong type and leaves the field as it was.
#include <array>
#include <cmath>
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/Assets.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/BindContext.h"

namespace engine {

using Json = nlohmann::json;

template <class F>
struct FieldCodec;

template <class F>
concept Bindable = requires(F& f, const F& cf, const Json& j, BindContext& b, CloneContext& c) {
  { FieldCodec<F>::read(j, f, b) } -> std::same_as<bool>;
  { FieldCodec<F>::write(cf) } -> std::convertible_to<Json>;
  FieldCodec<F>::copy(cf, f, c);
};

namespace detail {
// Plain values copy as they are.
template <class F>
struct CopyValue {
  static void copy(const F& from, F& to, CloneContext&) { to = from; }
};

bool readFloats(const Json& j, float* out, size_t count);
Json writeFloats(const float* in, size_t count);
// "#RRGGBB" or "#RRGGBBAA"; false on anything else.
bool parseHexColor(std::string_view text, Color& out);

// The object a reference {"ref": path, ...} names (null when unresolved); false when j is no reference.
inline bool refTarget(const Json& j, BindContext& b, std::string& path, SceneObject*& target) {
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
  path = j["ref"].get<std::string>();
  target = b.findObject ? b.findObject(path) : nullptr;
  return true;
}
}  // namespace detail

template <>
struct FieldCodec<bool> : detail::CopyValue<bool> {
  static bool read(const Json& j, bool& f, BindContext&) {
    if (!j.is_boolean()) return false;
    f = j.get<bool>();
    return true;
  }
  static Json write(const bool& f) { return f; }
};

template <class F>
requires(std::is_integral_v<F> && !std::is_same_v<F, bool>) struct FieldCodec<F> : detail::CopyValue<F> {
  static bool read(const Json& j, F& f, BindContext&) {
    if (j.is_number_integer()) {
      f = j.get<F>();
      return true;
    }
    // Integral floats (written by other tools as 3.0) are accepted.
    if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>()) {
      f = static_cast<F>(j.get<double>());
      return true;
    }
    return false;
  }
  static Json write(const F& f) { return f; }
};

template <std::floating_point F>
struct FieldCodec<F> : detail::CopyValue<F> {
  static bool read(const Json& j, F& f, BindContext&) {
    if (!j.is_number()) return false;
    f = j.get<F>();
    return true;
  }
  static Json write(const F& f) { return f; }
};

template <>
struct FieldCodec<std::string> : detail::CopyValue<std::string> {
  static bool read(const Json& j, std::string& f, BindContext&) {
    if (!j.is_string()) return false;
    f = j.get<std::string>();
    return true;
  }
  static Json write(const std::string& f) { return f; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> : detail::CopyValue<E> {
  static bool read(const Json& j, E& f, BindContext&) {
    if (j.is_number_integer()) {
      f = static_cast<E>(j.get<std::underlying_type_t<E>>());
      return true;
    }
    if constexpr (HasEnumNames<E>) {
      if (j.is_string()) {
        if (auto v = enumFromName<E>(j.get<std::string>())) {
          f = *v;
          return true;
        }
      }
    }
    return false;
  }
  static Json write(const E& f) {
    if constexpr (HasEnumNames<E>) {
      if (auto n = enumName(f)) return std::string(*n);
    }
    return static_cast<std::underlying_type_t<E>>(f);
  }
};

// Vectors and rects as arrays of numbers.
template <class F, size_t N>
struct FloatArrayCodec : detail::CopyValue<F> {
  static bool read(const Json& j, F& f, BindContext&) {
    float v[N];
    if (!detail::readFloats(j, v, N)) return false;
    f = FieldCodec<F>::fromFloats(v);
    return true;
  }
  static Json write(const F& f) {
    auto v = FieldCodec<F>::toFloats(f);
    return detail::writeFloats(v.data(), N);
  }
};

template <>
struct FieldCodec<Vector2> : FloatArrayCodec<Vector2, 2> {
  static Vector2 fromFloats(const float* v) { return {v[0], v[1]}; }
  static std::array<float, 2> toFloats(Vector2 f) { return {f.x, f.y}; }
};
template <>
struct FieldCodec<Vector3> : FloatArrayCodec<Vector3, 3> {
  static Vector3 fromFloats(const float* v) { return {v[0], v[1], v[2]}; }
  static std::array<float, 3> toFloats(Vector3 f) { return {f.x, f.y, f.z}; }
};
template <>
struct FieldCodec<Vector4> : FloatArrayCodec<Vector4, 4> {
  static Vector4 fromFloats(const float* v) { return {v[0], v[1], v[2], v[3]}; }
  static std::array<float, 4> toFloats(Vector4 f) { return {f.x, f.y, f.z, f.w}; }
};
template <>
struct FieldCodec<Rect> : FloatArrayCodec<Rect, 4> {
  static Rect fromFloats(const float* v) { return {v[0], v[1], v[2], v[3]}; }
  static std::array<float, 4> toFloats(Rect f) { return {f.x, f.y, f.width, f.height}; }
};
// Quaternions are written as Euler degrees.
template <>
struct FieldCodec<Quaternion> : FloatArrayCodec<Quaternion, 3> {
  static Quaternion fromFloats(const float* v) { return Quaternion::euler(Vector3(v[0], v[1], v[2])); }
  static std::array<float, 3> toFloats(Quaternion q) {
    Vector3 e = q.eulerAngles();
    return {e.x, e.y, e.z};
  }
};

template <>
struct FieldCodec<Vector2Int> : detail::CopyValue<Vector2Int> {
  static bool read(const Json& j, Vector2Int& f, BindContext&) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
      return false;
    f = Vector2Int(j[0].get<int>(), j[1].get<int>());
    return true;
  }
  static Json write(const Vector2Int& f) { return Json::array({f.x, f.y}); }
};

template <>
struct FieldCodec<Color> : detail::CopyValue<Color> {
  static bool read(const Json& j, Color& f, BindContext&) {
    if (j.is_string()) return detail::parseHexColor(j.get<std::string>(), f);
    float v[4] = {0.f, 0.f, 0.f, 1.f};
    if (j.is_array() && j.size() == 3 && detail::readFloats(j, v, 3)) {
      f = Color(v[0], v[1], v[2], 1.f);
      return true;
    }
    if (!detail::readFloats(j, v, 4)) return false;
    f = Color(v[0], v[1], v[2], v[3]);
    return true;
  }
  static Json write(const Color& f) {
    float v[4] = {f.r, f.g, f.b, f.a};
    return detail::writeFloats(v, 4);
  }
};

// {"ref": "child/path"}: an object of the new instance ("" is its root).
template <>
struct FieldCodec<Handle<SceneObject>> {
  static bool read(const Json& j, Handle<SceneObject>& f, BindContext& b) {
    if (j.is_null()) {
      f = {};
      return true;
    }
    std::string path;
    SceneObject* target = nullptr;
    if (!detail::refTarget(j, b, path, target)) return false;
    if (!target) b.warn("unresolved reference '" + path + "'");
    f = Handle<SceneObject>(target);
    return true;
  }
  static Json write(const Handle<SceneObject>& f) { return f ? Json{{"name", f->name()}} : Json(nullptr); }
  static void copy(const Handle<SceneObject>& from, Handle<SceneObject>& to, CloneContext& c) {
    to = Handle<SceneObject>(c.map(from.get()));
  }
};

// {"ref": path, "component": type, "index": n}; without "component" the first C on the object.
template <class C>
requires std::is_base_of_v<Component, C>
struct FieldCodec<Handle<C>> {
  static bool read(const Json& j, Handle<C>& f, BindContext& b) {
    if (j.is_null()) {
      f = {};
      return true;
    }
    std::string path;
    SceneObject* target = nullptr;
    if (!detail::refTarget(j, b, path, target)) return false;
    C* found = nullptr;
    if (target) {
      if (j.contains("component") && j["component"].is_string() && b.findComponent) {
        int index = j.contains("index") && j["index"].is_number_integer() ? j["index"].get<int>() : 0;
        found = dynamic_cast<C*>(b.findComponent(*target, j["component"].get<std::string>(), index));
      } else {
        found = target->getComponent<C>();
      }
    }
    if (!found) b.warn("unresolved reference '" + path + "'");
    f = Handle<C>(found);
    return true;
  }
  static Json write(const Handle<C>& f) { return f ? Json{{"name", f->name()}} : Json(nullptr); }
  static void copy(const Handle<C>& from, Handle<C>& to, CloneContext& c) {
    to = Handle<C>(c.map(from.get()));
  }
};

// Asset fields take a path; the field's type says what to load.
template <class A>
requires std::is_base_of_v<Asset, A>
struct FieldCodec<std::shared_ptr<A>> : detail::CopyValue<std::shared_ptr<A>> {
  static bool read(const Json& j, std::shared_ptr<A>& f, BindContext& b) {
    if (j.is_null()) {
      f = nullptr;
      return true;
    }
    if (!j.is_string()) return false;
    f = Assets::load<A>(j.get<std::string>());
    if (!f) b.warn("asset not found: " + j.get<std::string>());
    return true;
  }
  static Json write(const std::shared_ptr<A>& f) { return f ? Json(f->assetPath()) : Json(nullptr); }
};

template <class F>
struct FieldCodec<std::vector<F>> {
  static bool read(const Json& j, std::vector<F>& f, BindContext& b) {
    if (!j.is_array()) return false;
    std::vector<F> out(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<F>::read(j[i], out[i], b)) return false;
    f = std::move(out);
    return true;
  }
  static Json write(const std::vector<F>& f) {
    Json out = Json::array();
    for (const F& v : f) out.push_back(FieldCodec<F>::write(v));
    return out;
  }
  static void copy(const std::vector<F>& from, std::vector<F>& to, CloneContext& c) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<F>::copy(from[i], to[i], c);
  }
};

template <class F, size_t N>
struct FieldCodec<std::array<F, N>> {
  static bool read(const Json& j, std::array<F, N>& f, BindContext& b) {
    if (!j.is_array() || j.size() != N) return false;
    std::array<F, N> out = f;
    for (size_t i = 0; i < N; ++i)
      if (!FieldCodec<F>::read(j[i], out[i], b)) return false;
    f = std::move(out);
    return true;
  }
  static Json write(const std::array<F, N>& f) {
    Json out = Json::array();
    for (const F& v : f) out.push_back(FieldCodec<F>::write(v));
    return out;
  }
  static void copy(const std::array<F, N>& from, std::array<F, N>& to, CloneContext& c) {
    for (size_t i = 0; i < N; ++i) FieldCodec<F>::copy(from[i], to[i], c);
  }
};

}  // namespace engine
