#pragma once
// Name tables that let templates give enum values by name. Specialise with
// `static constexpr Entry entries[]` where each entry has `.value` and `.name`.
#include <optional>
#include <string_view>

namespace engine {

template <class E>
struct EnumNames;

template <class E>
concept HasEnumNames = requires {
  EnumNames<E>::entries;
};

template <HasEnumNames E>
std::optional<E> enumFromName(std::string_view name) {
  for (const auto& entry : EnumNames<E>::entries)
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

template <HasEnumNames E>
std::optional<std::string_view> enumName(E value) {
  for (const auto& entry : EnumNames<E>::entries)
    if (entry.value == value) return entry.name;
  return std::nullopt;
}

}  // namespace engine
