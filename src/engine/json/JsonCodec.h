#pragma once
// One codec per value type between JSON and C++ values, shared by every format (templates, tables, the
// save). JsonCodec<T> has
//   template <class J> static bool read(const J& json, T& value, JsonProblems& problems);
//   template <class J> static J write(const T& value, const JsonFormat& format);
// for J = Json or OrderedJson. read() returns false when the value was not taken: `value` is then as it
// was and at least one problem is recorded. A value that was taken may still have recorded problems in
// its parts: a list drops the items that do not read, a record keeps the defaults of its fields that do
// not. Each format's policy decides what problems mean. Further value types specialise JsonCodec beside
// their type (engine/json/ for the engine's, the game's in its own folders).
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonEnumNames.h"
#include "engine/json/JsonProblems.h"

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

template <class J>
concept JsonDocument = std::same_as<J, Json> || std::same_as<J, OrderedJson>;

template <class T>
struct JsonCodec;  // specialised per value type

template <class T>
concept JsonCodable = requires(const Json& j, const OrderedJson& o, T& v, const T& cv, JsonProblems& p,
                               const JsonFormat& f) {
  { JsonCodec<T>::read(j, v, p) } -> std::same_as<bool>;
  { JsonCodec<T>::read(o, v, p) } -> std::same_as<bool>;
  { JsonCodec<T>::template write<Json>(cv, f) } -> std::same_as<Json>;
  { JsonCodec<T>::template write<OrderedJson>(cv, f) } -> std::same_as<OrderedJson>;
};

template <JsonCodable T, JsonDocument J>
bool readJson(const J& json, T& value, JsonProblems& problems) {
  return JsonCodec<T>::read(json, value, problems);
}

template <JsonDocument J, JsonCodable T>
J writeJson(const T& value, const JsonFormat& format = {}) {
  return JsonCodec<T>::template write<J>(value, format);
}

namespace detail {
// The double nearest the float's shortest text, so that 0.1f is written as 0.1 and reads back exactly.
double shortestDouble(float value);
}  // namespace detail

template <>
struct JsonCodec<bool> {
  template <class J>
  static bool read(const J& j, bool& value, JsonProblems& problems) {
    if (!j.is_boolean()) return problems.fail(JsonFault::WrongType, "boolean", j);
    value = j.template get<bool>();
    return true;
  }
  template <class J>
  static J write(bool value, const JsonFormat&) {
    return J(value);
  }
};

// Whole numbers, checked against the type's range.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonCodec<T> {
  template <class J>
  static bool read(const J& j, T& value, JsonProblems& problems) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
      const auto n = j.template get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(Limits::max()))
        return problems.fail(JsonFault::OutOfRange, "integer", j);
      value = static_cast<T>(n);
      return true;
    }
    if (j.is_number_integer()) {
      const auto n = j.template get<std::int64_t>();
      if (n < static_cast<std::int64_t>(Limits::min()) ||
          (n > 0 && static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(Limits::max())))
        return problems.fail(JsonFault::OutOfRange, "integer", j);
      value = static_cast<T>(n);
      return true;
    }
    if (j.is_number_float() && problems.format().wholeFloatsAreIntegers) {
      const double d = j.template get<double>();
      if (d == std::trunc(d)) {
        // Both bounds are powers of two, exact as doubles: [-2^digits or 0, 2^digits).
        const double high = std::ldexp(1.0, Limits::digits);
        const double low = Limits::is_signed ? -high : 0.0;
        if (!(d >= low && d < high)) return problems.fail(JsonFault::OutOfRange, "integer", j);
        value = static_cast<T>(d);
        return true;
      }
    }
    return problems.fail(JsonFault::WrongType, "integer", j);
  }
  template <class J>
  static J write(T value, const JsonFormat&) {
    return J(value);
  }
};

template <std::floating_point T>
struct JsonCodec<T> {
  template <class J>
  static bool read(const J& j, T& value, JsonProblems& problems) {
    if (!j.is_number()) return problems.fail(JsonFault::WrongType, "number", j);
    const double d = j.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) >= roundsToInfinity())
      return problems.fail(JsonFault::OutOfRange, "number", j);
    value = static_cast<T>(d);
    return true;
  }
  // The magnitude from which a double rounds to infinity as a T: the largest T plus half its last step
  // (the shortest text of the largest float, 3.4028235e38, lies above the float itself).
  static constexpr double roundsToInfinity() {
    if constexpr (std::is_same_v<T, float>) {
      return 0x1.ffffffp+127;
    } else {
      return std::numeric_limits<double>::infinity();
    }
  }

  template <class J>
  static J write(T value, const JsonFormat&) {
    if constexpr (std::is_same_v<T, float>) {
      return J(detail::shortestDouble(value));
    } else {
      return J(value);
    }
  }
};

template <>
struct JsonCodec<std::string> {
  template <class J>
  static bool read(const J& j, std::string& value, JsonProblems& problems) {
    if (!j.is_string()) return problems.fail(JsonFault::WrongType, "string", j);
    value = j.template get_ref<const std::string&>();
    return true;
  }
  template <class J>
  static J write(const std::string& value, const JsonFormat&) {
    return J(value);
  }
};

// By number, or by name where the enumeration has names. Numbers outside the members stay
// representable.
template <class E>
requires std::is_enum_v<E>
struct JsonCodec<E> {
  using Number = std::underlying_type_t<E>;

  template <class J>
  static bool read(const J& j, E& value, JsonProblems& problems) {
    if constexpr (JsonEnumNames<E>::named) {
      if (j.is_string()) {
        auto named = JsonEnumNames<E>::fromName(j.template get_ref<const std::string&>());
        if (!named) return problems.fail(JsonFault::UnknownName, "name", j);
        value = *named;
        return true;
      }
    }
    Number number{};
    if (!JsonCodec<Number>::read(j, number, problems)) return false;
    value = static_cast<E>(number);
    return true;
  }
  template <class J>
  static J write(E value, const JsonFormat& format) {
    if (format.enumsByName) {
      if (auto name = JsonEnumNames<E>::nameOf(value)) return J(std::string(*name));
    }
    return J(static_cast<Number>(value));
  }
};

// Lists: an array; items that do not read are dropped.
template <JsonCodable T>
struct JsonCodec<std::vector<T>> {
  template <class J>
  static bool read(const J& j, std::vector<T>& value, JsonProblems& problems) {
    if (!j.is_array()) return problems.fail(JsonFault::WrongType, "array", j);
    std::vector<T> items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      auto step = problems.at(i);
      T item{};
      if (JsonCodec<T>::read(j[i], item, problems)) items.push_back(std::move(item));
    }
    value = std::move(items);
    return true;
  }
  template <class J>
  static J write(const std::vector<T>& value, const JsonFormat& format) {
    J out = J::array();
    for (const T& item : value) out.push_back(JsonCodec<T>::template write<J>(item, format));
    return out;
  }
};

// Shared records (the original's class references): a fresh object each read; null writes as null.
template <JsonCodable T>
struct JsonCodec<std::shared_ptr<T>> {
  template <class J>
  static bool read(const J& j, std::shared_ptr<T>& value, JsonProblems& problems) {
    auto item = std::make_shared<T>();
    if (!JsonCodec<T>::read(j, *item, problems)) return false;
    value = std::move(item);
    return true;
  }
  template <class J>
  static J write(const std::shared_ptr<T>& value, const JsonFormat& format) {
    return value ? JsonCodec<T>::template write<J>(*value, format) : J();
  }
};

// A JSON value kept as it is (old rows a record carries without reading them).
template <JsonDocument V>
struct JsonCodec<V> {
  template <class J>
  static bool read(const J& j, V& value, JsonProblems&) {
    value = convert<V>(j);
    return true;
  }
  template <class J>
  static J write(const V& value, const JsonFormat&) {
    return convert<J>(value);
  }

 private:
  template <class To, class From>
  static To convert(const From& from) {
    if constexpr (std::is_same_v<To, From>) {
      return from;
    } else {
      return To::parse(from.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
  }
};

}  // namespace engine
