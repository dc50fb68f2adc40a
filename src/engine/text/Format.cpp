/*
 * Expands composite format strings such as "{0,8:F2}" into text. Literal characters are copied
 * while each item is parsed for index, alignment and specifier, then its argument is rendered
 * according to its kind: default text, a standard specifier or a custom pattern. Apart from
 * default and hexadecimal text, numbers pass through a Digits value that is rounded first and
 * signed last. Malformed items and specifiers that do not suit the argument throw FormatError, so
 * a caller never gets partial text.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/text/Characters.h"
#include "engine/text/NumberText.h"
#include "engine/text/Utf16.h"
#include "engine/text/detail/Digits.h"

namespace engine::text {

namespace {

using namespace detail;

// Enums count as integers here so that the decimal and hexadecimal specifiers can print their
// underlying value.
bool isIntegral(const FormatArg& a) {
  using K = FormatArg::Kind;
  return a.kind() == K::Signed || a.kind() == K::Unsigned || a.kind() == K::Enum;
}

bool isFloating(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Float || a.kind() == FormatArg::Kind::Double;
}

// Enums share the signed branch.
Digits argIntegerDigits(const FormatArg& a) {
  if (a.kind() == FormatArg::Kind::Unsigned) return integerDigits(a.asUnsigned(), false);
  return integerDigits(magnitudeOf(a.asSigned()), a.asSigned() < 0);
}

std::string defaultText(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::Signed:
      return toString(a.asSigned());
    case FormatArg::Kind::Unsigned:
      return toString(a.asUnsigned());
    case FormatArg::Kind::Float:
      return generalFloatText(a.asDouble(), true);
    case FormatArg::Kind::Double:
      return generalFloatText(a.asDouble(), false);
    case FormatArg::Kind::Bool:
      return a.asBool() ? "True" : "False";
    case FormatArg::Kind::Text:
    case FormatArg::Kind::Enum:
    default:
      return a.asText();
  }
}

// Infinities and NaN have no digits to round, so callers return this text at once and ignore the
// precision or pattern. An empty result means the value can be processed as a number.
std::optional<std::string> nonFiniteText(const FormatArg& a) {
  if (!isFloating(a) || std::isfinite(a.asDouble())) return std::nullopt;
  return defaultText(a);
}

// Must run after rounding: -0.001 with "F2" has become zero by then and prints "0.00" without a
// sign.
std::string withSign(const Digits& d, std::string body) {
  return (d.negative && !isZero(d) ? "-" : "") + body;
}

// "F2", "N0": the exact binary value rounded half away from zero.
std::string fixedText(const FormatArg& a, int fraction, bool grouped) {
  if (auto special = nonFiniteText(a)) return *special;
  Digits d = isFloating(a) ? exactDigits(a.asDouble()) : argIntegerDigits(a);
  // The sign is taken from the floating value itself, whatever the digit conversion has set.
  if (isFloating(a)) d.negative = std::signbit(a.asDouble());
  roundHalfAway(d, fraction);
  std::string whole = integerPart(d, 1);
  if (grouped) whole = groupThousands(whole);
  if (fraction > 0) whole += "." + fractionPart(d, fraction);
  return withSign(d, whole);
}

std::string decimalText(const FormatArg& a, int minDigits) {
  if (!isIntegral(a)) throw FormatError("Format specifier was invalid.");
  Digits d = argIntegerDigits(a);
  // A bare "D" arrives with -1 and is lifted to one digit. The sign is not counted in the width,
  // so -42 with "D5" gives "-00042".
  return withSign(d, integerPart(d, std::max(minDigits, 1)));
}

std::string hexText(const FormatArg& a, int minDigits, bool upper) {
  if (!isIntegral(a)) throw FormatError("Format specifier was invalid.");
  uint64_t bits =
      a.kind() == FormatArg::Kind::Unsigned ? a.asUnsigned() : static_cast<uint64_t>(a.asSigned());
  // An 8-bit -1 is cut to 0xFF instead of showing sixteen digits. Shifting by 64 would be
  // undefined, so full-width values skip the mask.
  if (a.bits() < 64) bits &= (uint64_t{1} << a.bits()) - 1;  // negatives show their two's complement
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, bits, 16).ptr;
  std::string s(buffer, end);
  if (upper) s = toUpperAscii(s);
  if (static_cast<int>(s.size()) < minDigits) s.insert(0, minDigits - s.size(), '0');
  return s;
}

// Custom numeric patterns: '0' and '#' placeholders, one '.', ',' grouping, other characters literal.
std::string customText(const FormatArg& a, std::string_view pattern) {
  if (auto special = nonFiniteText(a)) return *special;
  // The scan below sorts literals by position: those before the first placeholder lead the number,
  // later ones are collected and follow it.
  std::string prefix, suffix;
  int minInt = 0, minFraction = 0, maxFraction = 0;
  bool seenPlaceholder = false, inFraction = false, grouped = false, seenZero = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '0' || c == '#') {
      seenPlaceholder = true;
      if (inFraction) {
        ++maxFraction;
        // Takes the position of the last '0', so any '#' before it becomes mandatory too: "0.#0"
        // always shows two fraction digits.
        if (c == '0') minFraction = maxFraction;
      } else {
        if (c == '0') seenZero = true;
        // Once a '0' is seen, later integer placeholders count as mandatory as well. "#,##0" needs
        // one digit, "0##" needs three.
        if (seenZero) ++minInt;
      }
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else if (c == ',' && seenPlaceholder && !inFraction) {
      // One comma after a placeholder turns on grouping for the whole integer part, wherever it
      // stands. A comma before the first placeholder is a literal.
      grouped = true;
    } else {
      (seenPlaceholder ? suffix : prefix).push_back(c);
    }
  }
  Digits d;
  if (isFloating(a)) {
    // Unlike fixedText, this limits the value to 7 or 15 significant digits before the pattern
    // rounds it, so the long binary tail of a value like 0.1 does not show.
    d = significantDigits(a.asDouble(), a.kind() == FormatArg::Kind::Float ? 7 : 15);
    d.negative = std::signbit(a.asDouble());
  } else if (isIntegral(a)) {
    d = argIntegerDigits(a);
  } else {
    throw FormatError("Format specifier was invalid.");
  }
  roundHalfAway(d, maxFraction);
  std::string whole = integerPart(d, minInt);
  if (grouped) whole = groupThousands(whole);
  // Produced at full length, then stripped of optional zeros: 1.5 with "0.0##" yields "500" and
  // ends as "5".
  std::string fraction = fractionPart(d, maxFraction);
  while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) whole += "." + fraction;
  return withSign(d, prefix + whole) + suffix;  // the sign leads any literal prefix
}

// A standard specifier is one letter and at most two digits; anything else is a custom pattern.
std::optional<int> standardPrecision(std::string_view spec) {
  if (spec.empty() || spec.size() > 3 || !std::isalpha(static_cast<unsigned char>(spec[0])))
    return std::nullopt;
  // -1 marks a missing precision, which each specifier replaces with its own default. It is
  // distinct from the empty result, which sends the text to customText.
  if (spec.size() == 1) return -1;
  int precision = 0;
  auto [end, ec] = std::from_chars(spec.data() + 1, spec.data() + spec.size(), precision);
  // Everything after the letter must be consumed, so "F2x" is handled as a custom pattern.
  if (ec != std::errc() || end != spec.data() + spec.size()) return std::nullopt;
  return precision;
}

std::string standardText(const FormatArg& a, char letter, int precision) {
  switch (letter) {
    case 'F':
    case 'f':
      return fixedText(a, precision < 0 ? 2 : precision, false);
    case 'N':
    case 'n':
      return fixedText(a, precision < 0 ? 2 : precision, true);
    case 'D':
    case 'd':
      return decimalText(a, precision);
    case 'X':
    case 'x':
      return hexText(a, precision, letter == 'X');
    case 'G':
    case 'g':
      // Covers both "G" and "G0". A positive precision falls through to the error.
      if (precision <= 0) return defaultText(a);
      [[fallthrough]];
    default:
      throw FormatError("Format specifier was invalid.");
  }
}

// ---------------------------------------------------------------------------------------------------------
// Composite format items.

[[noreturn]] void badFormat() {
  throw FormatError("Input string was not in a correct format.");
}

void skipSpaces(std::string_view fmt, size_t& i) {
  while (i < fmt.size() && fmt[i] == ' ') ++i;
}

int readNumber(std::string_view fmt, size_t& i) {
  if (i >= fmt.size() || fmt[i] < '0' || fmt[i] > '9') badFormat();
  int64_t n = 0;
  while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
    n = n * 10 + (fmt[i++] - '0');
    // Checked per digit, which keeps n from overflowing on long input. The largest accepted index
    // or alignment is 999999.
    if (n >= 1000000) badFormat();
  }
  return static_cast<int>(n);
}

// Reads one item after its '{'; i ends after the closing '}'.
std::string formatItem(std::string_view fmt, size_t& i, const std::vector<FormatArg>& args) {
  // For "{0,-6:F1}" this reads index 0, then left alignment with width 6, then the specifier "F1".
  // An argument of 2.5 becomes "2.5" followed by three spaces. Spaces are skipped around the
  // alignment, but inside the specifier they belong to it.
  int index = readNumber(fmt, i);
  skipSpaces(fmt, i);
  int alignment = 0;
  bool leftAlign = false;
  if (i < fmt.size() && fmt[i] == ',') {
    ++i;
    skipSpaces(fmt, i);
    if (i < fmt.size() && fmt[i] == '-') leftAlign = true, ++i;
    alignment = readNumber(fmt, i);
    skipSpaces(fmt, i);
  }
  std::string_view spec;
  if (i < fmt.size() && fmt[i] == ':') {
    size_t start = ++i;
    while (i < fmt.size() && fmt[i] != '}') {
      // A specifier cannot contain braces: an opening one is an error and the first closing one
      // ends the item.
      if (fmt[i] == '{') badFormat();
      ++i;
    }
    spec = fmt.substr(start, i - start);
  }
  if (i >= fmt.size() || fmt[i] != '}') badFormat();
  ++i;
  // Tested after the whole item is parsed, so a malformed item reports its syntax error even when
  // the index is out of range too.
  if (static_cast<size_t>(index) >= args.size())
    throw FormatError(
        "Index (zero based) must be greater than or equal to zero and less than the size of the "
        "argument list.");
  std::string text = formatValue(args[index], spec);
  // Width is counted in UTF-16 units, not bytes, so an accented letter stored as two bytes takes
  // one column. Text wider than the alignment is kept whole.
  size_t width = utf16Length(text);
  if (width < static_cast<size_t>(alignment)) {
    std::string pad(alignment - width, ' ');
    text = leftAlign ? text + pad : pad + text;
  }
  return text;
}

}  // namespace

std::string formatRuntime(std::string_view fmt, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(fmt.size() + 16 * args.size());
  for (size_t i = 0; i < fmt.size();) {
    char c = fmt[i];
    if (c == '{') {
      // Doubled braces must be recognised before an item is parsed: "{{0}}" prints "{0}" and uses
      // no argument.
      if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
        out.push_back('{');
        i += 2;
        continue;
      }
      ++i;
      out += formatItem(fmt, i, args);
    } else if (c == '}') {
      if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      // A closing brace that belongs to no item and is not doubled is an error, not a literal.
      badFormat();
    } else {
      // Copying byte by byte keeps UTF-8 intact, since brace bytes never occur inside a multi-byte
      // sequence.
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

std::string formatValue(const FormatArg& value, std::string_view spec) {
  if (spec.empty()) return defaultText(value);
  using K = FormatArg::Kind;
  if (value.kind() == K::Text || value.kind() == K::Bool) return defaultText(value);  // specifiers ignored
  if (value.kind() == K::Enum) {
    // Enum specifiers must be a single letter. Longer ones such as "D2" become '\0' and reach the
    // error below.
    char letter = spec.size() == 1 ? spec[0] : '\0';
    if (letter == 'G' || letter == 'g' || letter == 'F' || letter == 'f') return value.asText();
    if (letter == 'D' || letter == 'd') return decimalText(value, 0);
    // Either letter case gives eight upper-case digits, so a value of 10 prints as "0000000A".
    if (letter == 'X' || letter == 'x') return hexText(value, 8, true);
    throw FormatError("Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".");
  }
  // Tests whether a precision was returned, not its value, so a bare letter with -1 still counts
  // as a standard specifier.
  if (auto precision = standardPrecision(spec)) return standardText(value, spec[0], *precision);
  return customText(value, spec);
}

}  // namespace engine::text
