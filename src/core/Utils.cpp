#include "core/Utils.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/Cast.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace {

namespace fs = std::filesystem;

Utils::Paths DefaultPaths() {
  Utils::Paths paths;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    paths.persistentDataPath = std::string(xdg) + "/quarnfell";
  else if (const char* home = std::getenv("HOME"); home && *home)
    paths.persistentDataPath = std::string(home) + "/.local/share/quarnfell";
  paths.streamingAssetsPath = "assets/StreamingAssets";
  return paths;
}

Utils::Paths& CurrentPaths() {
  static Utils::Paths paths = DefaultPaths();
  return paths;
}

// One byte of hexadecimal text, as the original's hex-number style reads it: blanks around, no sign.
uint8_t HexByte(std::string_view pair) {
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!pair.empty() && space(pair.front())) pair.remove_prefix(1);
  while (!pair.empty() && space(pair.back())) pair.remove_suffix(1);
  if (pair.empty()) throw engine::text::FormatError("Could not find any recognizable digits.");
  unsigned value = 0;
  for (char c : pair) {
    int digit = c >= '0' && c <= '9'
                    ? c - '0'
                    : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1));
    if (digit < 0)
      throw engine::text::FormatError("Additional non-parsable characters are at the end of the string.");
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<uint8_t>(value);
}

float ParseFloatPart(std::string_view part) {
  auto value = engine::text::parseFloat(part);
  if (!value) throw engine::text::FormatError("Input string was not in a correct format.");
  return *value;
}

int RoundChannel(float channel) {
  float scaled = channel * 255.0f;
  return engine::truncToInt32(std::nearbyint(scaled));  // halves to even, as the original's rounding
}

bool IsSafeRelative(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  for (const auto& part : fs::path(std::string(name)))
    if (part == "..") return false;
  return true;
}

// '*' any run, '?' one character; ordinal.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

Utils::Color Utils::HexToColor(std::string_view hex) {
  std::string text(hex);
  if (text.size() <= 6) text += "FF";
  if (text.size() < 8) throw std::out_of_range("HexToColor: a colour needs six or eight hexadecimal digits");
  auto channel = [&](size_t at) {
    return static_cast<float>(HexByte(std::string_view(text).substr(at, 2))) / 255.0f;
  };
  return Color{channel(0), channel(2), channel(4), channel(6)};
}

std::string Utils::ColorToHex(const Color& color) {
  return engine::text::format("{0:X2}{1:X2}{2:X2}{3:X2}", RoundChannel(color.r), RoundChannel(color.g),
                              RoundChannel(color.b), RoundChannel(color.a));
}

int32_t Utils::Color32ToInt(const Color32& c) {
  uint32_t packed = (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
  return static_cast<int32_t>(packed);
}

float Utils::StringConvertFloat(std::string_view str) {
  if (str.empty()) return 0;
  size_t dot = str.find('.');
  std::string_view whole = str.substr(0, dot);
  float value = ParseFloatPart(whole);
  if (dot == std::string_view::npos) return value;
  std::string_view fraction = str.substr(dot + 1);
  fraction = fraction.substr(0, fraction.find('.'));  // further parts are ignored
  float part =
      ParseFloatPart(fraction) / static_cast<float>(std::pow(10.0, static_cast<double>(fraction.size())));
  // The original added the fraction even to a negative whole part ("-1.5" gave -0.5).
  bool negative = engine::text::trim(whole).starts_with('-');
  return negative ? value - part : value + part;
}

bool Utils::IsInteger(std::string_view str) {
  bool nonZero = false;
  for (char c : str) {
    if (c < '0' || c > '9') return false;
    nonZero = nonZero || c != '0';
  }
  return nonZero;
}

void Utils::SetPaths(Paths paths) {
  CurrentPaths() = std::move(paths);
}
const Utils::Paths& Utils::GetPaths() {
  return CurrentPaths();
}
void Utils::ResetForTests() {
  CurrentPaths() = DefaultPaths();
}

std::string Utils::GetDefaultFilePath() {
  return CurrentPaths().persistentDataPath + "/";
}

std::string Utils::GetStreamingAssetsPath() {
  const Paths& p = CurrentPaths();
  return (p.android ? "" : "file://") + p.streamingAssetsPath + "/";
}

bool Utils::IsFileExistByPath(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Utils::IsFileExistInDefaultPath(std::string_view name) {
  if (!IsSafeRelative(name)) return false;
  return IsFileExistByPath(GetDefaultFilePath() + std::string(name));
}

bool Utils::IsDirectoryExist(const std::string& fullpath) {
  std::error_code ec;
  return fs::is_directory(fullpath, ec);
}

void Utils::CreateDir(const std::string& path) {
  std::error_code ec;
  if (!IsDirectoryExist(path)) fs::create_directories(path, ec);
  if (ec) engine::Log::error(ec.message());
}

std::vector<std::string> Utils::GetAllFileFullNameInDir(const std::string& dirPath,
                                                        std::string_view searchPatter) {
  std::vector<std::string> names;
  if (searchPatter.find('/') != std::string_view::npos || searchPatter.find('\\') != std::string_view::npos ||
      searchPatter.find("..") != std::string_view::npos ||
      searchPatter.find('\0') != std::string_view::npos) {
    engine::Log::error("Search pattern cannot name another directory: " + std::string(searchPatter));
    return names;
  }
  std::error_code ec;
  fs::directory_iterator it(dirPath, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (WildcardMatch(searchPatter, it->path().filename().string())) names.push_back(it->path().string());
  }
  if (ec) {
    engine::Log::error(ec.message());
    return {};
  }
  return names;
}

std::string Utils::UTF8ByteArrayToString(const std::vector<uint8_t>& bytes) {
  std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return engine::text::toUtf8(engine::text::codePoints(raw));
}

std::vector<uint8_t> Utils::StringToUTF8ByteArray(std::string_view text) {
  std::string valid = engine::text::toUtf8(engine::text::codePoints(text));
  return std::vector<uint8_t>(valid.begin(), valid.end());
}

void Utils::SetUIDrey(const void*, bool) {}
