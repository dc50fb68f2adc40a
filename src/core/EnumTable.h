#pragma once
// Name tables for the game's enumerations: each enum specialises EnumTable with its members in
// declaration order. Tables accept an enumeration by number or by name, and logs print names.
#include <optional>
#include <string_view>

#include "engine/json/JsonEnumNames.h"

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// Specialised next to each enum: `static constexpr EnumEntry<E> entries[] = {...};`
template <class E>
struct EnumTable;

template <class E>
concept HasEnumTable = requires {
  EnumTable<E>::entries;
};

template <HasEnumTable E>
constexpr std::optional<std::string_view> EnumName(E value) {
  for (const auto& entry : EnumTable<E>::entries)
    if (entry.value == value) return entry.name;
  return std::nullopt;
}

template <HasEnumTable E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : EnumTable<E>::entries)
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

template <HasEnumTable E>
constexpr bool IsEnumMember(E value) {
  return EnumName(value).has_value();
}

// The JSON codec reads and writes these enumerations by the same names.
namespace engine {
template <HasEnumTable E>
struct JsonEnumNames<E> {
  static constexpr bool named = true;
  static std::optional<E> fromName(std::string_view name) { return EnumFromName<E>(name); }
  static std::optional<std::string_view> nameOf(E value) { return EnumName(value); }
};
}  // namespace engine
