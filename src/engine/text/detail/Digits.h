#pragma once
// Decimal digit strings shared by the number text and the format specifiers: value = 0.d1d2d3... x 10^scale.
#include <cstdint>
#include <string>

namespace engine::text::detail {

struct Digits {
  bool negative = false;
  std::string digits;  // no leading zeros; empty means zero
  int scale = 0;
};

Digits integerDigits(uint64_t magnitude, bool negative);
uint64_t magnitudeOf(int64_t v);
// Shortest digits that read back as the same value.
Digits shortestDigits(double v, bool isFloat);
// The first `count` significant digits, correctly rounded.
Digits significantDigits(double v, int count);
// The exact decimal value of a finite double.
Digits exactDigits(double v);
// Keeps `fraction` digits after the point, rounding half away from zero.
void roundHalfAway(Digits& d, int fraction);
bool isZero(const Digits& d);
// Integer part text (at least minInt digits) and fraction text of exactly `fraction` digits.
std::string integerPart(const Digits& d, int minInt);
std::string fractionPart(const Digits& d, int fraction);
std::string groupThousands(const std::string& digits);

// Default float text: shortest round-trip digits, scientific above the type's precision or below 1e-4.
std::string generalFloatText(double v, bool isFloat);

}  // namespace engine::text::detail
