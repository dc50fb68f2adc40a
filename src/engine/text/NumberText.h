#pragma once
// Number text the way the original runtime wrote it by default. Invariant culture only.
#include <cstdint>
#include <string>

namespace engine::text {

// Default number text: shortest round-trip digits for floats, "True"/"False" for bools.
std::string toString(int64_t value);
std::string toString(uint64_t value);
inline std::string toString(int32_t value) {
  return toString(static_cast<int64_t>(value));
}
inline std::string toString(uint32_t value) {
  return toString(static_cast<uint64_t>(value));
}
std::string toString(float value);
std::string toString(double value);
std::string toString(bool value);

}  // namespace engine::text
