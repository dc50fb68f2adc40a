/*
 * Turns a log text with rich-text tags into what the console prints. consoleText() copies ordinary
 * characters and, for a terminal, hands each recognised tag to a TerminalStyle, which tracks the
 * open colours, bold and italic and appends the matching escapes. That style lives for one call,
 * so no open tag carries over to the next text.
 */
#include "engine/core/detail/ConsoleText.h"

#include "engine/text/RichTextTag.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <vector>

namespace engine::detail {

namespace {

struct Rgb {
  int r, g, b;
};

struct NamedColour {
  std::string_view name;
  Rgb rgb;
};

// The colour names rich text knows.
constexpr std::array<NamedColour, 22> kNamedColours{{
    {"aqua", {0, 255, 255}},        {"black", {0, 0, 0}},      {"blue", {0, 0, 255}},
    {"brown", {165, 42, 42}},       {"cyan", {0, 255, 255}},   {"darkblue", {0, 0, 160}},
    {"fuchsia", {255, 0, 255}},     {"green", {0, 128, 0}},    {"grey", {128, 128, 128}},
    {"lightblue", {173, 216, 230}}, {"lime", {0, 255, 0}},     {"magenta", {255, 0, 255}},
    {"maroon", {128, 0, 0}},        {"navy", {0, 0, 128}},     {"olive", {128, 128, 0}},
    {"orange", {255, 165, 0}},      {"purple", {128, 0, 128}}, {"red", {255, 0, 0}},
    {"silver", {192, 192, 192}},    {"teal", {0, 128, 128}},   {"white", {255, 255, 255}},
    {"yellow", {255, 255, 0}},
}};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name, optionally quoted; alpha has no terminal form.
std::optional<Rgb> parseColour(std::string_view value) {
  // The length check keeps a lone quote from being taken as both the opening and the closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (value.empty()) return std::nullopt;
  if (value.front() != '#') {
    // The match is exact, so "Red" is not found.
    for (const auto& named : kNamedColours)
      if (named.name == value) return named.rgb;
    return std::nullopt;
  }
  std::string_view hex = value.substr(1);
  std::vector<int> digits;
  for (char c : hex) {
    int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    digits.push_back(d);
  }
  // Multiplying by 17 doubles a hex digit, as f becomes ff: "#f80" gives 255, 136, 0.
  if (digits.size() == 3 || digits.size() == 4) return Rgb{digits[0] * 17, digits[1] * 17, digits[2] * 17};
  // Each pair is high digit times 16 plus low digit: "#ff8000" gives 255, 128, 0.
  if (digits.size() == 6 || digits.size() == 8)
    return Rgb{digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]};
  return std::nullopt;
}

// The terminal's styles as the tags nest them.
class TerminalStyle {
 public:
  void apply(const text::RichTextTag& tag, std::string& out) {
    if (tag.name == "color") {
      if (tag.closing) {
        if (!colours_.empty()) colours_.pop_back();
      } else {
        // An unreadable colour is pushed as an empty entry, so that its closing tag removes that
        // entry and not the colour around it.
        colours_.push_back(parseColour(tag.value));
      }
      writeColour(out);
    } else if (tag.name == "b") {
      // Counts nesting, so closing an inner bold tag keeps the outer one in force; a stray closing
      // tag leaves the count at 0.
      bold_ += tag.closing ? (bold_ > 0 ? -1 : 0) : 1;
      out += bold_ > 0 ? "\x1b[1m" : "\x1b[22m";
    } else if (tag.name == "i") {
      italic_ += tag.closing ? (italic_ > 0 ? -1 : 0) : 1;
      out += italic_ > 0 ? "\x1b[3m" : "\x1b[23m";
    }
    // Text without any of these tags then gets no reset escape at its end.
    touched_ = touched_ || tag.name == "color" || tag.name == "b" || tag.name == "i";
  }
  void finish(std::string& out) const {
    if (touched_) out += "\x1b[0m";
  }

 private:
  // The innermost readable colour; the default one when none is.
  void writeColour(std::string& out) const {
    // Searching from the innermost outwards restores the outer colour when an inner tag closes: in
    // "<color=red>a<color=blue>b</color>c" the c is red again.
    for (auto it = colours_.rbegin(); it != colours_.rend(); ++it) {
      if (*it) {
        out += fmt::format("\x1b[38;2;{};{};{}m", (*it)->r, (*it)->g, (*it)->b);
        return;
      }
    }
    out += "\x1b[39m";
  }

  std::vector<std::optional<Rgb>> colours_;
  int bold_ = 0;
  int italic_ = 0;
  bool touched_ = false;
};

}  // namespace

std::string consoleText(std::string_view written, ConsoleKind kind) {
  std::string out;
  out.reserve(written.size());
  TerminalStyle style;
  for (std::size_t i = 0; i < written.size();) {
    if (written[i] == '<') {
      if (auto tag = text::richTextTagAt(written, i)) {
        // Recognised tags that the style does not handle, such as size, add nothing and are still
        // skipped below.
        if (kind == ConsoleKind::Terminal) style.apply(*tag, out);
        i += tag->length;
        continue;
      }
    }
    // Also reached by a "<" that starts no recognised tag, which is kept as text.
    out += written[i++];
  }
  if (kind == ConsoleKind::Terminal) style.finish(out);
  return out;
}

}  // namespace engine::detail
