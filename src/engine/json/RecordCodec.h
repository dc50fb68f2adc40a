#pragma once
// Records: a JSON object with one member per field. A record type opts in by specialising JsonFields
// with its field list, used for reading and writing alike:
//   template <> struct engine::JsonFields<PowerUse> {
//     template <class R, class V> static void visit(R& r, V&& field) {   // R: PowerUse or const PowerUse
//       field("typeId", r.typeId);
//       field("lv", r.lv);
//     }
//   };
// A field missing from the object keeps its value (old files lack newer fields), a member that is no
// field is ignored, and a field that does not read keeps its value (the problem is recorded).
#include <string_view>

#include "engine/json/JsonCodec.h"

namespace engine {

template <class T>
struct JsonFields;  // specialised per record type

namespace detail {
struct AnyField {
  template <class F>
  void operator()(const char*, F&) const {}
};
}  // namespace detail

template <class T>
concept JsonRecord = requires(T& record, const T& constRecord) {
  JsonFields<T>::visit(record, detail::AnyField{});
  JsonFields<T>::visit(constRecord, detail::AnyField{});
};

template <JsonRecord T>
struct JsonCodec<T> {
  template <class J>
  static bool read(const J& j, T& value, JsonProblems& problems) {
    if (!j.is_object()) return problems.fail(JsonFault::WrongType, "object", j);
    JsonFields<T>::visit(value, [&](const char* name, auto& field) {
      auto it = j.find(name);
      if (it == j.end()) return;
      auto step = problems.at(std::string_view(name));
      readJson(*it, field, problems);
    });
    return true;
  }
  template <class J>
  static J write(const T& value, const JsonFormat& format) {
    J out = J::object();
    JsonFields<T>::visit(
        value, [&](const char* name, const auto& field) { out[name] = writeJson<J>(field, format); });
    return out;
  }
};

}  // namespace engine
