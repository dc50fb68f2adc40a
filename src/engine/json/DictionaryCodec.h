/*
 * Maps a dictionary to a JSON object by turning each key's number into text and back, leaving the
 * values to their own codec. KeyNumber picks that number type at compile time, so one
 * specialisation serves integers and enumerations. Reading fills a local dictionary and moves it
 * over at the end, so a JSON value of the wrong type leaves the target as it was.
 */
#pragma once
// engine::Dictionary with integer or enumeration keys: a JSON object with decimal keys, in the
// dictionary's enumeration order. Entries whose key or value does not read are dropped.
#include <charconv>
#include <string>
#include <type_traits>

#include "engine/core/Collections.h"
#include "engine/json/JsonCodec.h"

namespace engine {

namespace detail {
template <class K>
struct KeyNumber {
  using type = K;
};
// Kept apart because underlying_type_t is valid for enumerations only.
template <class K>
requires std::is_enum_v<K>
struct KeyNumber<K> {
  using type = std::underlying_type_t<K>;
};
}  // namespace detail

template <class K, JsonCodable V, class Hash>
requires(std::is_integral_v<typename detail::KeyNumber<K>::type>) struct JsonCodec<Dictionary<K, V, Hash>> {
  using Number = typename detail::KeyNumber<K>::type;

  template <class J>
  static bool read(const J& j, Dictionary<K, V, Hash>& value, JsonProblems& problems) {
    if (!j.is_object()) return problems.fail(JsonFault::WrongType, "map", j);
    Dictionary<K, V, Hash> entries;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& text = it.key();
      auto step = problems.at(std::string_view(text));
      Number key{};
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
      // from_chars stops at the first character it cannot use: "12a" yields 12 without an error,
      // and only the end check rejects it. A number too large for the key type, such as 300 for an
      // unsigned 8-bit one, sets the error.
      if (error != std::errc() || end != text.data() + text.size()) {
        problems.failText(JsonFault::BadKey, "number", "string", text);
        continue;
      }
      V item{};
      if (JsonCodec<V>::read(it.value(), item, problems)) entries.set(static_cast<K>(key), std::move(item));
    }
    value = std::move(entries);
    return true;
  }
  template <class J>
  static J write(const Dictionary<K, V, Hash>& value, const JsonFormat& format) {
    J out = J::object();
    for (const auto& [key, item] : value) {
      // The longest 64-bit number takes 20 characters with its sign, so the conversion fits.
      char buffer[24];
      auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<Number>(key));
      // OrderedJson keeps the insertion order; plain Json sorts keys as text, with "10" before
      // "2".
      out[std::string(buffer, end)] = JsonCodec<V>::template write<J>(item, format);
    }
    return out;
  }
};

}  // namespace engine
