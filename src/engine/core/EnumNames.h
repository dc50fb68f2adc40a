#pragma once
// Name <-> value tables for game enums, so that they print and parse by name as the original did.
// A game enum opts in by specialising EnumNames:
//   template <> struct engine::EnumNames<Colour> {
//     static constexpr std::pair<Colour, std::string_view> entries[] = {{Colour::Red, "Red"}, ...};
//   };
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;  // specialised per enum

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires {
  { std::begin(EnumNames<E>::entries)->first } -> std::convertible_to<E>;
  { std::begin(EnumNames<E>::entries)->second } -> std::convertible_to<std::string_view>;
};

// The name of the first entry with this value; a value outside the table prints as its number.
template <class E>
std::string enumToString(E value) {
  if constexpr (HasEnumNames<E>) {
    for (const auto& [v, name] : EnumNames<E>::entries)
      if (v == value) return std::string(name);
  }
  auto number = static_cast<std::underlying_type_t<E>>(value);
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, end);
}

// An exact (ordinal) name, or a decimal number, which need not be a named value.
template <class E>
std::optional<E> enumParse(std::string_view text) {
  if constexpr (HasEnumNames<E>) {
    for (const auto& [v, name] : EnumNames<E>::entries)
      if (name == text) return v;
  }
  std::underlying_type_t<E> number{};
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<E>(number);
}

// Template fields read and write enums by these names.
template <HasEnumNames E>
std::optional<E> enumFromName(std::string_view name) {
  for (const auto& [v, n] : EnumNames<E>::entries)
    if (n == name) return v;
  return std::nullopt;
}

template <HasEnumNames E>
std::optional<std::string_view> enumName(E value) {
  for (const auto& [v, n] : EnumNames<E>::entries)
    if (v == value) return n;
  return std::nullopt;
}

}  // namespace engine
