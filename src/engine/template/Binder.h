/*
 * Turns member pointers into a table of type-erased closures, so that JSON can be read into an
 * object, written from it or copied to another without the caller knowing the member types. A
 * class's Bind function fills the table through the chainable field(), object() and method();
 * readAll, writeAll and copyAll then walk it. Records with their own Bind become field types
 * through the FieldCodec at the end, so they nest. Pointers from findField() point into the table
 * and do not survive a later field() or object() call.
 */
#pragma once
// The binding table of one component class: its template fields and its callable methods.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/template/FieldCodec.h"

namespace engine {

// A field with its type erased over the owning object (a component, or a nested struct).
template <class Owner>
struct BoundField {
  std::string name;
  std::function<bool(Owner&, const Json&, BindContext&)> read;
  std::function<Json(const Owner&)> write;
  std::function<void(const Owner&, Owner&, CloneContext&)> copy;
};

template <class Owner>
struct BoundMethod {
  std::string name;
  // Throws std::bad_any_cast when the argument has the wrong type.
  std::function<void(Owner&, const std::any&)> call;
};

namespace detail {
// An empty argument becomes the type's default, so a method taking an int is called with 0.
// Otherwise the stored type must match exactly, apart from an int given for a float: 3 arrives as
// 3.0f.
template <class A>
A argumentOf(const std::any& arg) {
  if (!arg.has_value()) return A{};
  // Templates write whole numbers without a point; a float parameter takes them.
  if constexpr (std::is_same_v<A, float>) {
    if (const int* whole = std::any_cast<int>(&arg)) return static_cast<float>(*whole);
  }
  return std::any_cast<A>(arg);
}
}  // namespace detail

template <class T>
class Binder {
 public:
  // The closures hold the member pointer, not an object, so one table serves all instances of T.
  template <class F>
  requires Bindable<F> Binder& field(std::string_view name, F T::*member) {
    fields_.push_back(
        {std::string(name),
         [member](T& o, const Json& j, BindContext& b) { return FieldCodec<F>::read(j, o.*member, b); },
         [member](const T& o) { return Json(FieldCodec<F>::write(o.*member)); },
         [member](const T& from, T& to, CloneContext& c) {
           FieldCodec<F>::copy(from.*member, to.*member, c);
         }});
    return *this;
  }

  // A nested struct, bound by its own function.
  template <class S>
  Binder& object(std::string_view name, S T::*member, void (*bind)(Binder<S>&)) {
    // Shared because the three closures below outlive this call and std::function needs them
    // copyable; they all use the one inner table.
    auto inner = std::make_shared<Binder<S>>();
    bind(*inner);
    fields_.push_back({std::string(name),
                       [member, inner](T& o, const Json& j, BindContext& b) {
                         if (!j.is_object()) return false;
                         // Problems inside the struct are warned about by the inner readAll under
                         // the inner key. Returning true afterwards keeps the outer binder from
                         // warning again about the whole struct.
                         inner->readAll(o.*member, j, b);
                         return true;
                       },
                       [member, inner](const T& o) { return inner->writeAll(o.*member); },
                       [member, inner](const T& from, T& to, CloneContext& c) {
                         inner->copyAll(from.*member, to.*member, c);
                       }});
    return *this;
  }

  // A method without parameters ignores whatever argument the caller passes.
  Binder& method(std::string_view name, void (T::*m)()) {
    methods_.push_back({std::string(name), [m](T& o, const std::any&) { (o.*m)(); }});
    return *this;
  }
  template <class A>
  requires(std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
           std::is_same_v<A, std::string>) Binder& method(std::string_view name, void (T::*m)(A)) {
    methods_.push_back(
        {std::string(name), [m](T& o, const std::any& a) { (o.*m)(detail::argumentOf<A>(a)); }});
    return *this;
  }
  // Needed beside the template above: for this signature A would deduce to a const reference,
  // which its constraint rejects. The temporary string lives until the call returns.
  Binder& method(std::string_view name, void (T::*m)(const std::string&)) {
    methods_.push_back(
        {std::string(name), [m](T& o, const std::any& a) { (o.*m)(detail::argumentOf<std::string>(a)); }});
    return *this;
  }

  const std::vector<BoundField<T>>& fields() const { return fields_; }
  const std::vector<BoundMethod<T>>& methods() const { return methods_; }
  const BoundField<T>* findField(std::string_view name) const {
    for (const auto& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }

  // Unknown keys and wrong value types only warn.
  void readAll(T& o, const Json& j, BindContext& b) const {
    // Driven by the keys of the JSON, not by the table: a bound field the JSON leaves out keeps
    // its present value.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const BoundField<T>* f = findField(it.key());
      if (!f) {
        b.warn("unknown field " + it.key());
      } else if (!f->read(o, it.value(), b)) {
        b.warn("wrong value type for field " + it.key() + "; the default is kept");
      }
    }
  }
  Json writeAll(const T& o) const {
    Json out = Json::object();
    for (const auto& f : fields_) out[f.name] = f.write(o);
    return out;
  }
  // Members that were never bound are not copied; the target keeps its own values for them.
  void copyAll(const T& from, T& to, CloneContext& c) const {
    for (const auto& f : fields_) f.copy(from, to, c);
  }

 private:
  std::vector<BoundField<T>> fields_;
  std::vector<BoundMethod<T>> methods_;
};

// A plain record with its own static Bind(Binder<S>&) is a field too (lists of records in templates).
template <class S>
requires(!std::is_base_of_v<Component, S> && requires(Binder<S> & b) { S::Bind(b); }) struct FieldCodec<S> {
  // Built on first use and shared by all reads, writes and copies of S. The initialisation of a
  // local static is thread-safe, and the table is const from then on.
  static const Binder<S>& binder() {
    static const Binder<S> bound = [] {
      Binder<S> b;
      S::Bind(b);
      return b;
    }();
    return bound;
  }
  static bool read(const Json& j, S& f, BindContext& b) {
    if (!j.is_object()) return false;
    binder().readAll(f, j, b);
    return true;
  }
  static Json write(const S& f) { return binder().writeAll(f); }
  static void copy(const S& from, S& to, CloneContext& c) { binder().copyAll(from, to, c); }
};

}  // namespace engine
