/*
 * Prints the float's shortest round-trip text and parses it as a double, with plain widening as
 * the fallback.
 */
#include "engine/json/JsonCodec.h"

#include <charconv>

namespace engine::detail {

double shortestDouble(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double d = static_cast<double>(value);
  if (ec == std::errc()) std::from_chars(buffer, end, d);
  return d;
}

}  // namespace engine::detail
