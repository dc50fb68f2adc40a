#pragma once
// Text the way the original runtime wrote and read it: composite formatting, number text, number parsing,
// UTF-16 lengths, the runtime's whitespace and digit classes, and date text. Invariant culture only: nothing
// here reads the global locale.
#include <chrono>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EnumNames.h"

namespace engine::text {

// A bad format item or a missing argument (the original's FormatException).
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of a composite format, captured with what its formatting needs.
class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Float, Double, Bool, Text, Enum };

  FormatArg(bool v) : kind_(Kind::Bool), bool_(v) {}
  FormatArg(char c) : kind_(Kind::Text), text_(1, c) {}
  template <std::signed_integral T>
  requires(!std::same_as<T, char>) FormatArg(T v) : kind_(Kind::Signed), signed_(v), bits_(sizeof(T) * 8) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
      : kind_(Kind::Unsigned), unsigned_(v), bits_(sizeof(T) * 8) {}
  FormatArg(float v) : kind_(Kind::Float), double_(v) {}
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}
  FormatArg(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
  template <class E>
  requires std::is_enum_v<E> FormatArg(E v)
      : kind_(Kind::Enum), signed_(static_cast<int64_t>(v)), bits_(sizeof(E) * 8), text_(enumToString(v)) {}
  // Any class with the original's ToString().
  template <class T>
  requires requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
  }
  FormatArg(const T& v) : kind_(Kind::Text), text_(v.ToString()) {}

  Kind kind() const { return kind_; }
  int64_t asSigned() const { return signed_; }
  uint64_t asUnsigned() const { return unsigned_; }
  double asDouble() const { return double_; }
  bool asBool() const { return bool_; }
  const std::string& asText() const { return text_; }
  int bits() const { return bits_; }

 private:
  Kind kind_;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  double double_ = 0;
  bool bool_ = false;
  int bits_ = 0;
  std::string text_;
};

// Composite formatting with a format text that may come from outside (language tables).
std::string formatRuntime(std::string_view fmt, const std::vector<FormatArg>& args);

// string.Format: "{index[,alignment][:format]}", "{{" and "}}". Throws FormatError.
template <class... Args>
std::string format(std::string_view fmt, const Args&... args) {
  return formatRuntime(fmt, std::vector<FormatArg>{FormatArg(args)...});
}

// One value with a format specifier ("F2", "00", "X2", ...; empty for the default text). Throws FormatError.
std::string formatValue(const FormatArg& value, std::string_view spec);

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

// Integer style: surrounding whitespace, an optional sign, ASCII digits. Overflow and garbage fail.
std::optional<int32_t> parseInt32(std::string_view text);
std::optional<int64_t> parseInt64(std::string_view text);
// Float style: whitespace, sign, digits with group commas, '.', exponent, "Infinity", "-Infinity",
// "NaN". Values beyond the range give an infinity; hex is refused.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

// UTF-8 helpers. Invalid bytes decode to U+FFFD, one per byte.
inline constexpr char32_t kReplacementChar = U'\uFFFD';
char32_t decodeNext(std::string_view text, size_t& pos);
void appendUtf8(std::string& out, char32_t cp);
std::u32string codePoints(std::string_view text);
std::string toUtf8(std::u32string_view cps);
// Length in UTF-16 units, as the original's string lengths count.
size_t utf16Length(std::string_view text);
// Substring by UTF-16 units; a code point cut by either end (half a surrogate pair) is dropped.
// Throws std::out_of_range when start or start + length lies beyond the text.
std::string utf16Substr(std::string_view text, size_t start, size_t length);
std::string utf16Substr(std::string_view text, size_t start);

// Unicode decimal digits (category Nd), as the original's digit tests.
bool isDecimalDigit(char32_t cp);
// The original's whitespace set.
bool isWhiteSpace(char32_t cp);
std::string trim(std::string_view text);
std::string trimStart(std::string_view text);
std::string trimEnd(std::string_view text);

// Ordinal comparisons that ignore ASCII case only.
char toLowerAscii(char c);
std::string toLowerAscii(std::string_view text);
std::string toUpperAscii(std::string_view text);
bool equalsIgnoreCaseAscii(std::string_view a, std::string_view b);
int compareIgnoreCaseAscii(std::string_view a, std::string_view b);
bool startsWithIgnoreCaseAscii(std::string_view text, std::string_view prefix);

// Date text with the original's custom patterns: yyyy yy MM M dd d HH H hh h mm m ss s fff ff f tt,
// quoted literals ('..' or ".."), backslash escapes; other characters are copied.
std::string formatDate(std::string_view pattern, std::chrono::sys_time<std::chrono::milliseconds> time);
std::string formatDate(std::string_view pattern, std::chrono::local_time<std::chrono::milliseconds> time);

}  // namespace engine::text
