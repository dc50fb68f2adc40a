/*
 * Formats numbers, dates and composite "{0}" strings, parses numbers back, and handles UTF-8 text
 * with lengths counted in UTF-16 units. Except for hexadecimal, formatting turns a number into a
 * Digits value, rounds it there if the specifier asks, and then builds the integer and fraction
 * text from it. formatRuntime splits the format string, formatItem reads one item and formatValue
 * picks the number style. Parsing checks the grammar first and leaves conversion to from_chars.
 * There is no shared mutable state, and the number and case helpers follow fixed rules rather than
 * the locale.
 */
#include "engine/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine::text {

namespace {

// ---------------------------------------------------------------------------------------------------------
// Decimal digit strings: value = 0.d1d2d3... x 10^scale.

struct Digits {
  bool negative = false;
  std::string digits;  // no leading zeros; empty means zero
  // Where the point sits, counted from the start of the digits: 123.45 is "12345" with scale 3,
  // and 0.005 is "5" with scale -2.
  int scale = 0;
};

// Brings digits to the one normal form the other helpers expect. "00120" with scale 5 becomes "12"
// with scale 3, which is still 120.
void stripZeros(Digits& d) {
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.digits.erase(0, lead);
  // Each leading zero removed moves the point one place left. Trailing zeros hold no value, so
  // removing them leaves the scale alone.
  d.scale -= static_cast<int>(lead);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Digits integerDigits(uint64_t magnitude, bool negative) {
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  // The scale is the full digit count, taken before zeros are stripped: 1200 becomes "12" with
  // scale 4.
  Digits d{negative, std::string(buffer, end), static_cast<int>(end - buffer)};
  stripZeros(d);
  return d;
}

uint64_t magnitudeOf(int64_t v) {
  // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude does not
  // fit in an int64.
  return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// Parses to_chars output ("-1.2345e-05", "123.4500", "1e+20") into Digits.
Digits digitsFromText(std::string_view text) {
  Digits d;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') d.negative = true, ++i;
  int intCount = 0;
  bool inFraction = false;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      inFraction = true;
      continue;
    }
    d.digits.push_back(text[i]);
    // Digits before the point set the base scale and the exponent then shifts it: "1.2345e-05" has
    // one such digit and exponent -5, giving "12345" with scale -4.
    if (!inFraction) ++intCount;
  }
  int exponent = 0;
  // from_chars does not accept a leading '+', so it is stepped over.
  if (i < text.size())
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'), text.data() + text.size(), exponent);
  d.scale = intCount + exponent;
  stripZeros(d);
  return d;
}

// Shortest digits that read back as the same value.
Digits shortestDigits(double v, bool isFloat) {
  char buffer[64];
  // A float is narrowed back first. As a double, 0.1f would need the digits 0.10000000149011612;
  // as a float it needs only 0.1.
  auto end = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v),
                                     std::chars_format::scientific)
                           .ptr
                     : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr;
  return digitsFromText(std::string_view(buffer, end - buffer));
}

// The first `count` significant digits, correctly rounded.
Digits significantDigits(double v, int count) {
  char buffer[64];
  // Scientific precision counts the digits after the first one, hence count - 1.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, count - 1).ptr;
  return digitsFromText(std::string_view(buffer, end - buffer));
}

// How many fraction digits the exact binary value has.
int binaryFractionDigits(double v) {
  // Zero has to leave early: its mantissa has no set bit, and the loop below would never end.
  if (v == 0) return 0;
  int e = 0;
  // frexp gives m in [0.5, 1), so scaling by 2^53 makes it a whole number without loss. Halving
  // until it is odd leaves the smallest power of two needed. For 0.75 that is 3 x 2^-2, so two
  // fraction digits.
  double m = std::frexp(std::fabs(v), &e);
  auto mantissa = static_cast<uint64_t>(std::ldexp(m, 53));
  int exp2 = e - 53;
  while ((mantissa & 1) == 0) mantissa >>= 1, ++exp2;
  return exp2 >= 0 ? 0 : -exp2;
}

// The exact decimal value of a finite double.
Digits exactDigits(double v) {
  // Wide enough for both extremes: 309 integer digits for the largest double and 1074 fraction
  // digits for the smallest.
  std::string buffer(1200, '\0');
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed,
                           binaryFractionDigits(v))
                 .ptr;
  return digitsFromText(std::string_view(buffer.data(), end - buffer.data()));
}

// Keeps `fraction` digits after the point, rounding half away from zero.
void roundHalfAway(Digits& d, int fraction) {
  // The number of stored digits that survive. For 0.125 with two fraction digits, keep is 2, the
  // dropped digit is '5', and "12" becomes "13".
  int keep = d.scale + fraction;
  // At or past the end there is nothing to cut. A negative count means that the first dropped
  // place is itself a zero, as for 0.004 at one digit, so the result is zero.
  if (keep < 0 || static_cast<size_t>(keep) >= d.digits.size()) {
    if (keep < 0) d.digits.clear(), d.scale = 0;
    return;
  }
  // One digit decides, because a tie rounds away from zero just as anything above it does.
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    // The carry runs left through nines. When keep is 0 there is no digit to raise and the new '1'
    // below stands alone, so 0.6 at no fraction digits becomes 1.
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    // All kept digits were nines: 9.99 at one fraction digit turns "99" into "00", gains a '1' in
    // front and one place of scale, and reads 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    } else {
      ++d.digits[i];
    }
  }
  stripZeros(d);
}

bool isZero(const Digits& d) {
  return d.digits.empty();
}

// Integer part text (at least minInt digits) and fraction text of exactly `fraction` digits.
std::string integerPart(const Digits& d, int minInt) {
  std::string s;
  // Places past the stored digits are zeros that stripping removed. With a scale of 0 or less the
  // loop adds nothing, and minInt alone decides whether a "0" appears.
  for (int i = 0; i < d.scale; ++i) s.push_back(static_cast<size_t>(i) < d.digits.size() ? d.digits[i] : '0');
  if (static_cast<int>(s.size()) < minInt) s.insert(0, minInt - s.size(), '0');
  return s;
}

std::string fractionPart(const Digits& d, int fraction) {
  std::string s;
  for (int i = 0; i < fraction; ++i) {
    // The index is negative for zeros right after the point: 0.05 has scale -1, so the first place
    // is a filler '0' and the second is digits[0].
    int index = d.scale + i;
    s.push_back(index >= 0 && static_cast<size_t>(index) < d.digits.size() ? d.digits[index] : '0');
  }
  return s;
}

std::string groupThousands(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes where a multiple of three digits remains, but not in front: "1234567" gets them
    // at i = 1 and i = 4. The input must be bare digits without a sign.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------------------
// Default float text: shortest round-trip digits, scientific above the type's precision or below 1e-4.

std::string generalFloatText(double v, bool isFloat) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  Digits d = shortestDigits(v, isFloat);
  d.negative = std::signbit(v);
  std::string out = d.negative ? "-" : "";
  // Negative zero keeps its sign here and prints "-0", unlike in the rounded styles.
  if (isZero(d)) return out + "0";
  const int precision = isFloat ? 7 : 15;
  // A number whose shortest form needs more digits than the usual precision may still print
  // plainly: the float 16777216 has eight digits and stays as it is, while 1e7 has one digit,
  // scale 8 against a limit of 7, and becomes "1E+07".
  const int maxDigits = std::max(static_cast<int>(d.digits.size()), precision);
  if (d.scale > maxDigits || d.scale < -3) {
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    // Digits keeps the point before the first digit and scientific text has it after, so the
    // exponent is one less than the scale. 0.00001 has scale -4 and prints "1E-05".
    int exponent = d.scale - 1;
    out += exponent < 0 ? "E-" : "E+";
    std::string e = toString(static_cast<int64_t>(exponent < 0 ? -exponent : exponent));
    if (e.size() < 2) e.insert(0, "0");
    return out + e;
  }
  // A scale of -3 puts three zeros after the point, so 0.0001 is the smallest power of ten written
  // plainly.
  if (d.scale <= 0) return out + "0." + std::string(-d.scale, '0') + d.digits;
  out += integerPart(d, 1);
  if (d.digits.size() > static_cast<size_t>(d.scale)) out += "." + d.digits.substr(d.scale);
  return out;
}

// ---------------------------------------------------------------------------------------------------------
// Format specifiers.

bool isIntegral(const FormatArg& a) {
  using K = FormatArg::Kind;
  return a.kind() == K::Signed || a.kind() == K::Unsigned || a.kind() == K::Enum;
}

bool isFloating(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Float || a.kind() == FormatArg::Kind::Double;
}

Digits argIntegerDigits(const FormatArg& a) {
  // Unsigned values are read separately because those above the int64 range would turn negative
  // through asSigned().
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

// Gives text only for NaN and the infinities, which have no digits to round. The empty result
// tells the caller to go on with normal formatting.
std::optional<std::string> nonFiniteText(const FormatArg& a) {
  if (!isFloating(a) || std::isfinite(a.asDouble())) return std::nullopt;
  return defaultText(a);
}

std::string withSign(const Digits& d, std::string body) {
  // A value that rounded to zero loses its minus, so -0.4 at no fraction digits prints "0". This
  // must run after rounding.
  return (d.negative && !isZero(d) ? "-" : "") + body;
}

// "F2", "N0": the exact binary value rounded half away from zero.
std::string fixedText(const FormatArg& a, int fraction, bool grouped) {
  if (auto special = nonFiniteText(a)) return *special;
  // Rounding works on the exact binary value: 0.125 is a true tie and gives 0.13 at two digits,
  // but 2.675 is stored slightly below its decimal form and gives 2.67.
  Digits d = isFloating(a) ? exactDigits(a.asDouble()) : argIntegerDigits(a);
  if (isFloating(a)) d.negative = std::signbit(a.asDouble());
  roundHalfAway(d, fraction);
  std::string whole = integerPart(d, 1);
  if (grouped) whole = groupThousands(whole);
  if (fraction > 0) whole += "." + fractionPart(d, fraction);
  return withSign(d, whole);
}

std::string decimalText(const FormatArg& a, int minDigits) {
  // Floating values, text and booleans are refused; enums count as integers here.
  if (!isIntegral(a)) throw FormatError("Format specifier was invalid.");
  Digits d = argIntegerDigits(a);
  // At least one digit is asked for, so zero prints "0" even without a precision. The sign is
  // outside the padding: -7 with three digits is "-007".
  return withSign(d, integerPart(d, std::max(minDigits, 1)));
}

std::string hexText(const FormatArg& a, int minDigits, bool upper) {
  if (!isIntegral(a)) throw FormatError("Format specifier was invalid.");
  uint64_t bits =
      a.kind() == FormatArg::Kind::Unsigned ? a.asUnsigned() : static_cast<uint64_t>(a.asSigned());
  // Cuts sign extension down to the argument's own width, so a 32-bit -1 shows eight f digits and
  // not sixteen. The mask is skipped at 64 bits, where the shift would be undefined.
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
  std::string prefix, suffix;
  int minInt = 0, minFraction = 0, maxFraction = 0;
  bool seenPlaceholder = false, inFraction = false, grouped = false, seenZero = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '0' || c == '#') {
      seenPlaceholder = true;
      if (inFraction) {
        ++maxFraction;
        // The last '0' sets the minimum, so a '#' before it counts as required as well: "0.0##"
        // has minimum 1 and maximum 3, while "0.##0" has 3 for both.
        if (c == '0') minFraction = maxFraction;
      } else {
        if (c == '0') seenZero = true;
        // After the first '0' the later '#' marks count too: "#,##0" requires one integer digit
        // and "0##" requires three.
        if (seenZero) ++minInt;
      }
    } else if (c == '.' && !inFraction) {
      // Only the first point separates the fraction. A second one falls through to the literal
      // text, as does a comma before the first placeholder or after the point.
      inFraction = true;
    } else if (c == ',' && seenPlaceholder && !inFraction) {
      grouped = true;
    } else {
      (seenPlaceholder ? suffix : prefix).push_back(c);
    }
  }
  Digits d;
  if (isFloating(a)) {
    // Limits the value to 7 or 15 significant digits before the pattern rounds it, so 0.1f with
    // ten fraction places shows zeros after the 1 and not its binary tail. fixedText takes the
    // exact value instead.
    d = significantDigits(a.asDouble(), a.kind() == FormatArg::Kind::Float ? 7 : 15);
    d.negative = std::signbit(a.asDouble());
  } else if (isIntegral(a)) {
    d = argIntegerDigits(a);
  } else {
    throw FormatError("Format specifier was invalid.");
  }
  roundHalfAway(d, maxFraction);
  // Without a '0' in the integer part the minimum is 0, so 0.5 with "#.##" prints ".5".
  std::string whole = integerPart(d, minInt);
  if (grouped) whole = groupThousands(whole);
  // Built at full length first; the next step then drops zeros beyond the required places. 1.5
  // with "0.0##" goes from "500" to "5".
  std::string fraction = fractionPart(d, maxFraction);
  while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) whole += "." + fraction;
  return withSign(d, prefix + whole) + suffix;  // the sign leads any literal prefix
}

// A standard specifier is one letter and at most two digits; anything else is a custom pattern.
std::optional<int> standardPrecision(std::string_view spec) {
  if (spec.empty() || spec.size() > 3 || !std::isalpha(static_cast<unsigned char>(spec[0])))
    return std::nullopt;
  // -1 stands for an omitted precision, which each style then replaces with its own default.
  if (spec.size() == 1) return -1;
  int precision = 0;
  auto [end, ec] = std::from_chars(spec.data() + 1, spec.data() + spec.size(), precision);
  // Characters after the letter that are not a number make the text a custom pattern, not an
  // error.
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
      // Only the plain form is handled; a positive precision falls through to the error.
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
  // At least one digit is required, so "{}" and "{0,}" are format errors.
  if (i >= fmt.size() || fmt[i] < '0' || fmt[i] > '9') badFormat();
  int64_t n = 0;
  while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
    n = n * 10 + (fmt[i++] - '0');
    // Checked after each digit, so n cannot overflow however long the number is, and no alignment
    // can reach a million spaces.
    if (n >= 1000000) badFormat();
  }
  return static_cast<int>(n);
}

// Reads one item after its '{'; i ends after the closing '}'.
std::string formatItem(std::string_view fmt, size_t& i, const std::vector<FormatArg>& args) {
  // Parts come in a fixed order: index, optional comma and alignment, optional colon and
  // specifier, then the brace. Spaces are skipped around the numbers, but those after the colon
  // belong to the specifier.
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
      // An opening brace inside a specifier is refused, so items cannot be nested and a specifier
      // cannot contain braces.
      if (fmt[i] == '{') badFormat();
      ++i;
    }
    spec = fmt.substr(start, i - start);
  }
  if (i >= fmt.size() || fmt[i] != '}') badFormat();
  ++i;
  // Tested only after the whole item has been read, so a malformed item reports the format error
  // even when its index is also too large.
  if (static_cast<size_t>(index) >= args.size())
    throw FormatError(
        "Index (zero based) must be greater than or equal to zero and less than the size of the "
        "argument list.");
  std::string text = formatValue(args[index], spec);
  // Width counts UTF-16 units, so a character above U+FFFF fills two columns. Alignment is a
  // minimum: 42 with ",5" gets three spaces in front, with ",-5" three behind, and longer text is
  // not cut.
  size_t width = utf16Length(text);
  if (width < static_cast<size_t>(alignment)) {
    std::string pad(alignment - width, ' ');
    text = leftAlign ? text + pad : pad + text;
  }
  return text;
}

// ---------------------------------------------------------------------------------------------------------
// Parsing.

bool isNumberSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// NUL characters are dropped at the end along with whitespace, but not at the front.
std::string_view trimNumberSpace(std::string_view s) {
  while (!s.empty() && isNumberSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && (isNumberSpace(s.back()) || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

template <class Int>
std::optional<Int> parseInteger(std::string_view text) {
  text = trimNumberSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A digit must follow directly, which rejects a second sign, a space after the sign and a lone
  // sign.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  using Unsigned = std::make_unsigned_t<Int>;
  // Reading the magnitude as unsigned leaves room for the one value that only a negative number
  // may have: 2147483648 for int32.
  Unsigned magnitude{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The digits must reach the end of the text, so "12a" and "1,000" fail instead of giving a
  // partial number.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const Unsigned limit = static_cast<Unsigned>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  // Negation happens in unsigned arithmetic, so the type's minimum comes out without signed
  // overflow.
  return negative ? static_cast<Int>(Unsigned{0} - magnitude) : static_cast<Int>(magnitude);
}

bool equalsWord(std::string_view text, std::string_view word) {
  return equalsIgnoreCaseAscii(text, word);
}

// Validates the float grammar and gives the plain text for from_chars and the rough decimal exponent.
struct FloatScan {
  bool negative = false;
  std::string clean;
  bool allZero = true;
  int64_t magnitude = 0;  // decimal exponent of the first significant digit, roughly
};

std::optional<FloatScan> scanFloat(std::string_view s) {
  FloatScan scan;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) scan.negative = s[i++] == '-';
  int64_t intDigits = 0, leadingFractionZeros = 0;
  bool anyDigit = false, seenDigitInt = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      anyDigit = seenDigitInt = true;
      if (c != '0') scan.allZero = false;
      // Leading zeros are not counted, so "007" has one significant integer digit.
      if (!scan.allZero) ++intDigits;
      scan.clean.push_back(c);
    } else if (c == ',' && seenDigitInt) {
      continue;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    scan.clean.push_back(s[i++]);
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      anyDigit = true;
      if (scan.allZero && s[i] == '0') ++leadingFractionZeros;
      if (s[i] != '0') scan.allZero = false;
      scan.clean.push_back(s[i]);
    }
  }
  if (!anyDigit) return std::nullopt;
  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    scan.clean.push_back('e');
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    if (negativeExponent) scan.clean.push_back('-');
    // An 'e' without digits after it rejects the whole text.
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return std::nullopt;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      scan.clean.push_back(s[i]);
      // The cap keeps a very long exponent from overflowing. The clean text still gets the full
      // digits for from_chars.
      exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), 1'000'000'000);
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;
  // "1e400" gives 401 and "0.001e-400" gives -402. Only the sign is used, to tell overflow from
  // underflow.
  scan.magnitude = exponent + (intDigits > 0 ? intDigits : -leadingFractionZeros);
  return scan;
}

template <class Float>
std::optional<Float> parseFloating(std::string_view text) {
  text = trimNumberSpace(text);
  constexpr Float inf = std::numeric_limits<Float>::infinity();
  // The words are matched without regard to case, and before the digit scan, which would reject
  // them.
  if (equalsWord(text, "Infinity") || equalsWord(text, "+Infinity")) return inf;
  if (equalsWord(text, "-Infinity")) return -inf;
  if (equalsWord(text, "NaN")) return std::numeric_limits<Float>::quiet_NaN();
  auto scan = scanFloat(text);
  if (!scan) return std::nullopt;
  Float value{};
  auto [end, ec] = std::from_chars(scan->clean.data(), scan->clean.data() + scan->clean.size(), value,
                                   std::chars_format::general);
  // from_chars reports too large and too small with the same code and leaves value unset, so the
  // scanned magnitude decides: above 0 means infinity, otherwise zero. Zero digits stay zero
  // whatever the exponent.
  if (ec == std::errc::result_out_of_range) {
    value = scan->allZero || scan->magnitude <= 0 ? Float(0) : inf;
  } else if (ec != std::errc() || end != scan->clean.data() + scan->clean.size()) {
    return std::nullopt;
  }
  // The sign was kept out of the clean text and is applied last, which also gives "-0" and an
  // underflowed negative their negative zero.
  return scan->negative ? -value : value;
}

// ---------------------------------------------------------------------------------------------------------
// Unicode tables.

// First code point of each run of ten Nd digits (Unicode 15).
constexpr std::array<char32_t, 62> kDigitBlocks = {
    0x0030,  0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,  0x0C66,
    0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,
    0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,
    0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0,
    0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50,
    0x16A60, 0x16AC0, 0x16B50, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950};

// The text between the first and after the last code point that is not whitespace.
std::string_view trimBy(std::string_view text, bool front, bool back) {
  // Starting values that no visible character has updated leave begin beyond end, which is how
  // text of whitespace alone is recognised below.
  size_t begin = text.size(), end = 0;
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    // Works on whole code points, so a multi-byte space is removed entirely. A malformed byte
    // decodes to the replacement character and is kept.
    if (isWhiteSpace(decodeNext(text, pos))) continue;
    begin = std::min(begin, start);
    end = pos;
  }
  if (begin > end) return {};  // nothing but whitespace
  // A side that is not to be trimmed keeps its whitespace, using the text's own start or end.
  return text.substr(front ? begin : 0, (back ? end : text.size()) - (front ? begin : 0));
}

// ---------------------------------------------------------------------------------------------------------
// Dates.

struct DateParts {
  int year;
  unsigned month, day, hour, minute, second, millisecond;
};

// Expects a time of day from 0 up to one day. 45296789 ms splits into 12 h, 34 min, 56 s and 789
// ms.
DateParts partsOf(std::chrono::sys_days day, std::chrono::milliseconds sinceMidnight) {
  std::chrono::year_month_day ymd(day);
  auto ms = sinceMidnight.count();
  return {static_cast<int>(ymd.year()),           static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day()),       static_cast<unsigned>(ms / 3600000),
          static_cast<unsigned>(ms / 60000 % 60), static_cast<unsigned>(ms / 1000 % 60),
          static_cast<unsigned>(ms % 1000)};
}

// The width is a minimum: a longer number is printed in full.
std::string padded(int64_t value, int width) {
  std::string s = toString(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s;
}

std::string formatDateParts(std::string_view pattern, const DateParts& p) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    // A run of one letter is a single field and its length sets the width, so "HH" is one padded
    // hour and not two hours.
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    int n = static_cast<int>(run);
    switch (c) {
      case 'y':
        // One or two letters give the year within its century: 2005 is "5" for "y" and "05" for
        // "yy". Longer runs print the full year.
        out += n <= 2 ? padded(p.year % 100, n) : padded(p.year, n);
        break;
      case 'M':
        out += padded(p.month, std::min(n, 2));
        break;
      case 'd':
        out += padded(p.day, std::min(n, 2));
        break;
      case 'H':
        out += padded(p.hour, std::min(n, 2));
        break;
      case 'h':
        // Both midnight and noon read 12 on a twelve-hour clock, where the remainder would give 0.
        out += padded(p.hour % 12 == 0 ? 12 : p.hour % 12, std::min(n, 2));
        break;
      case 'm':
        out += padded(p.minute, std::min(n, 2));
        break;
      case 's':
        out += padded(p.second, std::min(n, 2));
        break;
      case 'f':
      case 'F': {
        // The leading digits are taken without rounding: 7 ms is "007", so "ff" gives "00" and
        // "ffff" gives "0070". 'F' behaves the same as 'f'.
        std::string ms = padded(p.millisecond, 3) + std::string(std::max(0, n - 3), '0');
        out += ms.substr(0, n);
        break;
      }
      case 't':
        out += std::string(p.hour < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2);
        break;
      case '\'':
      case '"': {
        // Text between matching quotes is copied unread. The position then comes from the closing
        // quote and not from the run length, so an empty pair works too.
        size_t close = pattern.find(c, i + 1);
        if (close == std::string_view::npos) throw FormatError("Cannot find a matching quote character.");
        out += pattern.substr(i + 1, close - i - 1);
        i = close + 1;
        continue;
      }
      case '\\':
        // The next character is copied literally even if it is a field letter. A backslash at the
        // very end adds nothing.
        if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
        i += 2;
        continue;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace

// -------------------------------------------------------------------------------------------------------------

std::string formatRuntime(std::string_view fmt, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(fmt.size() + 16 * args.size());
  for (size_t i = 0; i < fmt.size();) {
    char c = fmt[i];
    if (c == '{') {
      // Doubled braces must be tested before an item is read: "{{0}}" prints "{0}" and uses no
      // argument.
      if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
        out.push_back('{');
        i += 2;
        continue;
      }
      ++i;
      // formatItem moves i past the closing brace, so the loop resumes with the following
      // character.
      out += formatItem(fmt, i, args);
    } else if (c == '}') {
      if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      // A single closing brace outside an item is an error, not literal text.
      badFormat();
    } else {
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
    // Enums take only one-letter specifiers. Anything longer leaves the letter as NUL and ends in
    // the error, so "D2" is refused here though it works for integers.
    char letter = spec.size() == 1 ? spec[0] : '\0';
    if (letter == 'G' || letter == 'g' || letter == 'F' || letter == 'f') return value.asText();
    if (letter == 'D' || letter == 'd') return decimalText(value, 0);
    if (letter == 'X' || letter == 'x') return hexText(value, 8, true);
    throw FormatError("Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".");
  }
  // Standard forms are tried first: "F2" is standard and "0.00" is a pattern. A lone unknown
  // letter counts as standard and therefore throws instead of printing itself.
  if (auto precision = standardPrecision(spec)) return standardText(value, spec[0], *precision);
  return customText(value, spec);
}

std::string toString(int64_t value) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string toString(uint64_t value) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string toString(float value) {
  // The flag matters although the value is widened: it selects the float's own shortest digits and
  // its lower limit for scientific form.
  return generalFloatText(value, true);
}
std::string toString(double value) {
  return generalFloatText(value, false);
}
std::string toString(bool value) {
  return value ? "True" : "False";
}

std::optional<int32_t> parseInt32(std::string_view text) {
  return parseInteger<int32_t>(text);
}
std::optional<int64_t> parseInt64(std::string_view text) {
  return parseInteger<int64_t>(text);
}
std::optional<float> parseFloat(std::string_view text) {
  return parseFloating<float>(text);
}
std::optional<double> parseDouble(std::string_view text) {
  return parseFloating<double>(text);
}

// Needs pos below the text size. It moves on by at least one byte even on bad input, which is what
// lets the loops over text end.
char32_t decodeNext(std::string_view text, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra = 0;
  // The smallest code point that needs this sequence length. A smaller result is an overlong
  // encoding and is refused below.
  char32_t cp = 0, minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacementChar;
  }
  // The sequence would run past the end. Only the lead byte is consumed, and the rest is decoded
  // on its own.
  if (pos + extra >= text.size()) {
    ++pos;
    return kReplacementChar;
  }
  for (int k = 1; k <= extra; ++k) {
    if ((byte(pos + k) & 0xC0) != 0x80) {
      // Again one byte only, so a valid character that follows a broken lead is not swallowed.
      ++pos;
      return kReplacementChar;
    }
    // Each following byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82 and ends as 0x20AC.
    cp = (cp << 6) | (byte(pos + k) & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacementChar;
  }
  pos += extra + 1;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  // Surrogates and values past the Unicode range become the replacement character, so what is
  // appended is valid UTF-8.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // The first byte carries the length mark and the top bits, the others six bits each: U+00E9
    // becomes C3 A9.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::u32string codePoints(std::string_view text) {
  std::u32string out;
  for (size_t pos = 0; pos < text.size();) out.push_back(decodeNext(text, pos));
  return out;
}

std::string toUtf8(std::u32string_view cps) {
  std::string out;
  for (char32_t cp : cps) appendUtf8(out, cp);
  return out;
}

size_t utf16Length(std::string_view text) {
  size_t units = 0;
  // Code points from U+10000 need a surrogate pair in UTF-16. A malformed byte counts as one unit.
  for (size_t pos = 0; pos < text.size();) units += decodeNext(text, pos) >= 0x10000 ? 2 : 1;
  return units;
}

std::string utf16Substr(std::string_view text, size_t start, size_t length) {
  size_t total = utf16Length(text);
  // Comparing with total - start avoids the overflow that start + length could have.
  if (start > total || length > total - start) throw std::out_of_range("utf16Substr: range beyond the text");
  const size_t stop = start + length;
  std::string out;
  size_t unit = 0;
  for (size_t pos = 0; pos < text.size() && unit < stop;) {
    size_t begin = pos;
    char32_t cp = decodeNext(text, pos);
    size_t width = cp >= 0x10000 ? 2 : 1;
    // A character is copied only if it lies wholly inside the range. Cutting through a pair drops
    // it, so taking one unit from the start of an emoji gives an empty string.
    if (unit >= start && unit + width <= stop) {
      // Malformed bytes are written out as a real replacement character; one already present in
      // the text is copied as it stands.
      if (cp == kReplacementChar && text.substr(begin, pos - begin) != "\xEF\xBF\xBD")
        appendUtf8(out, cp);
      else
        out.append(text.substr(begin, pos - begin));
    }
    unit += width;
  }
  return out;
}

std::string utf16Substr(std::string_view text, size_t start) {
  // The minimum keeps the subtraction from wrapping when start is past the end; the call then
  // throws for that start.
  return utf16Substr(text, start, utf16Length(text) - std::min(start, utf16Length(text)));
}

bool isDecimalDigit(char32_t cp) {
  if (cp >= 0x1D7CE && cp <= 0x1D7FF) return true;  // mathematical digits: five runs back to back
  if (cp >= 0x1FBF0 && cp <= 0x1FBF9) return true;
  // Needs the table in ascending order. The entry before the bound is the only run that can hold
  // the code point: U+0665 is 5 past 0x0660 and is a digit, U+066A is 10 past it and is not.
  auto it = std::upper_bound(kDigitBlocks.begin(), kDigitBlocks.end(), cp);
  return it != kDigitBlocks.begin() && cp - *(it - 1) < 10;
}

bool isWhiteSpace(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

std::string trim(std::string_view text) {
  return std::string(trimBy(text, true, true));
}
std::string trimStart(std::string_view text) {
  return std::string(trimBy(text, true, false));
}
std::string trimEnd(std::string_view text) {
  return std::string(trimBy(text, false, true));
}

char toLowerAscii(char c) {
  // Only A to Z change, so the bytes of multi-byte UTF-8 characters pass through untouched.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string toLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = toLowerAscii(c);
  return out;
}

std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

int compareIgnoreCaseAscii(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes of non-ASCII characters sort after ASCII even where char is
    // signed.
    auto x = static_cast<unsigned char>(toLowerAscii(a[i])),
         y = static_cast<unsigned char>(toLowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With equal beginnings the shorter text sorts first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equalsIgnoreCaseAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && compareIgnoreCaseAscii(a, b) == 0;
}

bool startsWithIgnoreCaseAscii(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoreCaseAscii(text.substr(0, prefix.size()), prefix);
}

std::string formatDate(std::string_view pattern, std::chrono::sys_time<std::chrono::milliseconds> time) {
  // Floor, not truncation, keeps the time of day non-negative before 1970: one millisecond before
  // the epoch is 23:59:59.999 on 1969-12-31.
  auto day = std::chrono::floor<std::chrono::days>(time);
  return formatDateParts(pattern, partsOf(day, time - day));
}

std::string formatDate(std::string_view pattern, std::chrono::local_time<std::chrono::milliseconds> time) {
  auto day = std::chrono::floor<std::chrono::days>(time);
  // Only the type changes from local to system days. The day count is the same and no time zone is
  // applied, so the local date prints as given.
  return formatDateParts(pattern, partsOf(std::chrono::sys_days(day.time_since_epoch()), time - day));
}

}  // namespace engine::text
