/*
 * Writes integers with to_chars, bools as fixed words, and floating values through the shared
 * digit code, telling it which type's precision applies.
 */
#include "engine/text/NumberText.h"

#include <charconv>

#include "engine/text/detail/Digits.h"

namespace engine::text {

std::string toString(int64_t value) {
  // The longest value, the minimum with its sign, takes 20 characters, so to_chars cannot run out
  // of room.
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string toString(uint64_t value) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string toString(float value) {
  return detail::generalFloatText(static_cast<double>(value), true);
}
std::string toString(double value) {
  return detail::generalFloatText(value, false);
}
std::string toString(bool value) {
  return value ? "True" : "False";
}

}  // namespace engine::text
