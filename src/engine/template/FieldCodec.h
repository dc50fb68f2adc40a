#pragma once
// How each bindable field type reads from template JSON, writes back and copies for a clone.
// read() returns false on a value that does not read and leaves the field as it was.
#include <array>
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/asset/Assets.h"
#include "engine/core/Handle.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/MathCodecs.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/BindContext.h"

namespace engine {

template <class F>
struct FieldCodec;

template <class F>
concept Bindable = requires(F& f, const F& cf, const Json& j, BindContext& b, CloneContext& c) {
  { FieldCodec<F>::read(j, f, b) } -> std::same_as<bool>;
  { FieldCodec<F>::write(cf) } -> std::convertible_to<Json>;
  FieldCodec<F>::copy(cf, f, c);
};

// Templates spell enumerations by name and take 3.0 for an integer.
inline constexpr JsonFormat kTemplateFormat{};

namespace detail {
// Plain values copy as they are.
template <class F>
struct CopyValue {
  static void copy(const F& from, F& to, CloneContext&) { to = from; }
};

// The object a reference {"ref": path, ...} names (null when unresolved); false when j is no reference.
inline bool refTarget(const Json& j, BindContext& b, std::string& path, SceneObject*& target) {
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
  path = j["ref"].get<std::string>();
  target = b.findObject ? b.findObject(path) : nullptr;
  return true;
}
}  // namespace detail

// Plain values go through the JSON codec, all or nothing: a value with any problem (a list with one bad
// item among them) keeps the field as it was, and the binder warns.
template <JsonCodable F>
struct FieldCodec<F> : detail::CopyValue<F> {
  static bool read(const Json& j, F& f, BindContext&) {
    JsonProblems problems(kTemplateFormat);
    F value = f;
    if (!readJson(j, value, problems) || !problems.empty()) return false;
    f = std::move(value);
    return true;
  }
  static Json write(const F& f) { return writeJson<Json>(f, kTemplateFormat); }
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

// Lists of references or assets; lists of plain values are plain values themselves.
template <class F>
requires(!JsonCodable<F>) struct FieldCodec<std::vector<F>> {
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
