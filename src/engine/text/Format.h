#pragma once
// Composite formatting the way the original runtime wrote it ("{0}", "{0,-5:F2}"), and one value with a
// format specifier. Invariant culture only: nothing here reads the global locale.
#include <concepts>
#include <cstdint>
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
  FormatArg(float v) : kind_(Kind::Float), double_(static_cast<double>(v)) {}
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

}  // namespace engine::text
