#pragma once
// Where the JSON codec finds the member names of an enumeration: the engine's EnumNames by default. A
// name table of the game's own plugs in by specialising JsonEnumNames for its enumerations.
#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine {

template <class E>
struct JsonEnumNames {
  static constexpr bool named = HasEnumNames<E>;

  static std::optional<E> fromName(std::string_view name) {
    if constexpr (named) {
      return enumFromName<E>(name);
    } else {
      return std::nullopt;
    }
  }
  static std::optional<std::string_view> nameOf(E value) {
    if constexpr (named) {
      return enumName(value);
    } else {
      return std::nullopt;
    }
  }
};

}  // namespace engine
