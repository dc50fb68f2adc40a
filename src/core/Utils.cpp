/*
 * Turns configuration text into colours and numbers, intersects lines, loads UI assets and answers
 * questions about files. The path helpers go through CurrentPaths(), which prefers the override
 * given to SetPaths and otherwise asks the engine again at each call. That override and the cached
 * grey material are the shared state, held in function-local statics that ResetForTests empties.
 * Malformed colours and numbers throw, while the filesystem calls report through error codes.
 */
#include "core/Utils.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/AssetLoader.h"
#include "engine/app/Application.h"
#include "engine/asset/Material.h"
#include "engine/asset/Shader.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Cast.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/template/Template.h"
#include "engine/text/Characters.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf16.h"

namespace {

namespace fs = std::filesystem;

// Read at each use, so the paths follow whichever engine is running.
Utils::Paths ApplicationPaths() {
  return {engine::Application::persistentDataPath(), engine::Application::streamingAssetsPath(),
          engine::Application::platform() == engine::RuntimePlatform::Android};
}

std::optional<Utils::Paths>& PathsOverride() {
  static std::optional<Utils::Paths> paths;
  return paths;
}

Utils::Paths CurrentPaths() {
  return PathsOverride() ? *PathsOverride() : ApplicationPaths();
}

std::shared_ptr<engine::Material>& GreyMaterial() {
  static std::shared_ptr<engine::Material> material;
  // Initialising this static runs the registration once, on the first call; the comma expression
  // merely supplies a value for it. The callback captures nothing because the material is itself
  // static.
  static const bool registered = (engine::StaticReset::add(&material, [] { material.reset(); }), true);
  (void)registered;
  return material;
}

// The path bound to the root's SpriteRenderer "sprite" field, as instantiation would bind it.
std::optional<std::string> RootSpritePath(const engine::Template& t) {
  nlohmann::json root = engine::expandTemplate(t);
  auto components = root.find("components");
  if (components == root.end() || !components->is_array()) return std::nullopt;
  for (const auto& component : *components) {
    // The first SpriteRenderer decides. Its result has three states that LoadSprite tells apart:
    // nullopt for no renderer, an empty string for a renderer without a usable sprite field, and
    // otherwise the path.
    if (component.value("type", std::string()) != "SpriteRenderer") continue;
    auto fields = component.find("fields");
    if (fields == component.end() || !fields->is_object()) return std::string();
    auto sprite = fields->find("sprite");
    return sprite != fields->end() && sprite->is_string() ? sprite->get<std::string>() : std::string();
  }
  return std::nullopt;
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
    // "1F" gives 1 * 16 + 15 = 31. HexToColor passes two characters at a time, so the value stays
    // within 255 and the final cast loses nothing.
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
  // A channel of 0.5 scales to 127.5 and rounds to 128, which ColorToHex prints as 80. Nothing is
  // clamped here, so a channel of 2 gives 510.
  float scaled = channel * 255.0f;
  return engine::truncToInt32(std::nearbyint(scaled));  // halves to even, as the original's rounding
}

// '*' any run, '?' one character; ordinal.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // star remembers the latest '*' and mark the place in the name where the text after that '*' is
  // being tried. Only the latest one needs retrying, which avoids recursion.
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the '*' swallows one more character and matching restarts behind it. With
      // "*.txt" and "a.b.txt", the first '.' matches but 'b' fails against 't', so the '*' grows
      // until it covers "a.b".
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
  // "FF8000" becomes "FF8000FF", giving 1, 128/255, 0 and 1. Texts under six digits are still too
  // short after this and throw below, as does one of seven, which gets no suffix. Characters after
  // the eighth are not read.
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
  // The bytes are widened to unsigned first, so shifting alpha into the top bit is well defined.
  // An alpha of 128 or more makes the result negative: opaque red is 0xFFFF0000, or -65536.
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
  // The divisor comes from the number of characters, which keeps leading zeros significant: "1.05"
  // adds 5 / 100, while "1.5" adds 5 / 10.
  float part =
      ParseFloatPart(fraction) / static_cast<float>(std::pow(10.0, static_cast<double>(fraction.size())));
  // The original added the fraction even to a negative whole part ("-1.5" gave -0.5).
  bool negative = engine::text::trim(whole).starts_with('-');
  // The sign is read from the text because a whole part of "-0" does not compare below zero;
  // "-0.5" therefore still gives -0.5.
  return negative ? value - part : value + part;
}

bool Utils::IsInteger(std::string_view str) {
  bool nonZero = false;
  for (char c : str) {
    if (c < '0' || c > '9') return false;
    nonZero = nonZero || c != '0';
  }
  // Zero in any length, such as "000", and the empty text both give false. There is no upper
  // limit, so a true result does not mean that the number fits an int.
  return nonZero;
}

bool Utils::IsLineCross(engine::Vector3& result, engine::Vector3 p1, engine::Vector3 v1, engine::Vector3 p2,
                        engine::Vector3 v2) {
  using engine::Vector3;
  // Cleared before any test, so each early return leaves the zero vector in result.
  result = Vector3::zero();
  float alignment = Vector3::dot(v1.normalized(), v2.normalized());
  if (alignment == 1.0f || alignment == -1.0f) return false;
  Vector3 between = p2 - p1;
  Vector3 normal = Vector3::cross(v1, v2);
  // This product is zero when both lines lie in one plane. The vectors are not normalised here, so
  // the tolerance is absolute and longer directions make the test stricter.
  float triple = Vector3::dot(between, normal);
  if (triple >= 1e-5f || triple <= -1e-5f) return false;
  float normalSqr = normal.sqrMagnitude();
  if (normalSqr < 1e-10f) return false;  // nearly parallel: the division below would blow up
  // Solves for the distance along the first line in units of v1. With p1 at the origin, v1 =
  // (1,0,0), p2 = (2,-1,0) and v2 = (0,1,0), both cross products point along z with lengths 2 and
  // 1, so along is 2 and the lines meet at (2,0,0). It may be negative, since the lines extend
  // both ways.
  float along = Vector3::dot(Vector3::cross(between, v2), normal) / normalSqr;
  result = p1 + v1 * along;
  return true;
}

std::shared_ptr<engine::Material> Utils::uiGreyMat() {
  auto& material = GreyMaterial();
  // Callers share this one instance, so a property changed on it shows wherever it is used. After
  // a reset the next call makes a new one.
  if (!material) material = std::make_shared<engine::Material>(engine::Shader::find("UI/UIGrey"), "UIGrey");
  return material;
}

std::shared_ptr<engine::Sprite> Utils::LoadSprite(std::string_view spriteName) {
  std::string path = "SpritesRuntime/" + std::string(spriteName);
  auto prefab = Foundation::AssetLoader::Load<engine::Template>(path);
  // A template that failed to load is folded into the same nullopt as a missing renderer, so both
  // reach the error below.
  std::optional<std::string> spritePath = prefab ? RootSpritePath(*prefab) : std::nullopt;
  if (!spritePath) {
    engine::Log::error("LoadSprite: no sprite renderer on " + path);
    return nullptr;
  }
  if (spritePath->empty()) return nullptr;  // a renderer without a sprite
  return Foundation::AssetLoader::Load<engine::Sprite>(*spritePath);
}

void Utils::SetPaths(Paths paths) {
  PathsOverride() = std::move(paths);
}
Utils::Paths Utils::GetPaths() {
  return CurrentPaths();
}
void Utils::ResetForTests() {
  PathsOverride().reset();
  GreyMaterial().reset();
}

std::string Utils::GetDefaultFilePath() {
  return CurrentPaths().persistentDataPath + "/";
}

std::string Utils::GetStreamingAssetsPath() {
  const Paths p = CurrentPaths();
  return (p.android ? "" : "file://") + p.streamingAssetsPath + "/";
}

bool Utils::IsFileExistByPath(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Utils::IsFileExistInDefaultPath(std::string_view name) {
  // The name is checked before it is joined to the folder, because a ".." part could lead the
  // joined path elsewhere.
  if (!IsSafeRelativePath(name)) return false;
  return IsFileExistByPath(GetDefaultFilePath() + std::string(name));
}

bool Utils::IsDirectoryExist(const std::string& fullpath) {
  std::error_code ec;
  return fs::is_directory(fullpath, ec);
}

void Utils::CreateDir(const std::string& path) {
  std::error_code ec;
  // Missing parent folders are created too. When the directory already exists ec stays clear, so
  // nothing is logged.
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
    // An entry whose type cannot be read is skipped without ending the listing, because the
    // increment that follows overwrites ec. Subfolders are not entered, and the order is whatever
    // the filesystem yields.
    if (!it->is_regular_file(ec)) continue;
    if (WildcardMatch(searchPatter, it->path().filename().string())) names.push_back(it->path().string());
  }
  // Only a failure to open or advance the iterator arrives here; names gathered so far are
  // dropped, so callers do not get a partial list.
  if (ec) {
    engine::Log::error(ec.message());
    return {};
  }
  return names;
}

std::string Utils::UTF8ByteArrayToString(const std::vector<uint8_t>& bytes) {
  std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Decoding and encoding again, instead of copying the bytes, makes the result come from whole
  // code points; StringToUTF8ByteArray does the same in the other direction.
  return engine::text::toUtf8(engine::text::codePoints(raw));
}

std::vector<uint8_t> Utils::StringToUTF8ByteArray(std::string_view text) {
  std::string valid = engine::text::toUtf8(engine::text::codePoints(text));
  return std::vector<uint8_t>(valid.begin(), valid.end());
}

void Utils::SetUIDrey(const void*, bool) {}

bool Utils::IsSafeRelativePath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  // Comparing whole path parts refuses "a/../b" but accepts a name such as "a..b", which a plain
  // text search for ".." would reject.
  for (const auto& part : fs::path(std::string(name)))
    if (part == "..") return false;
  return true;
}
