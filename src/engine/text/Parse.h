#pragma once
// Number parsing the way the original runtime read numbers. Invariant culture only.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::text {

// Integer style: surrounding whitespace, an optional sign, ASCII digits. Overflow and garbage fail.
std::optional<int32_t> parseInt32(std::string_view text);
std::optional<int64_t> parseInt64(std::string_view text);
// Float style: whitespace, sign, digits with group commas, '.', exponent, "Infinity", "-Infinity",
// "NaN". Values beyond the range give an infinity; hex is refused.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

}  // namespace engine::text
