/*
 * Turns asset paths into shared assets: a reader for each type looks under the root for a file
 * with its extension, parses it and builds the object. cached() and remember() keep results in one
 * store keyed by path and type, which empties itself when the engine's root changes. Readers share
 * a convention: null with an empty error means no file was found, while a text says what went
 * wrong, and reportFailure() logs only the second. Files are reached through filePath(), which
 * applies the rules of isSafePath().
 */
#include "engine/asset/Assets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/asset/Font.h"
#include "engine/asset/Material.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/TextAsset.h"
#include "engine/asset/Texture2D.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/text/JsonNesting.h"

namespace engine {

namespace {

struct Store {
  std::string root;
  // The type is part of the key because one path can stand for both a Texture2D and a Sprite,
  // which are read from the same PNG.
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>, std::less<>> assets;
  int unloadCalls = 0;
  int gcCalls = 0;
};

Store& store() {
  // Never destroyed: assets must not outlive the object table at exit.
  static Store& s = *new Store;
  static const bool registered = [] {
    StaticReset::add(&s, [] { s = Store{}; });
    return true;
  }();
  (void)registered;
  // A different engine root makes a different asset set.
  std::string now = Assets::root();
  if (now != s.root) {
    s.assets.clear();
    s.root = std::move(now);
  }
  return s;
}

std::string lastSegment(std::string_view path) {
  auto cut = path.rfind('/');
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::optional<nlohmann::json> readJson(std::string_view path, std::string_view extension,
                                       std::string& error) {
  // A missing file leaves error untouched; only text that does not parse fills it. Callers use
  // this to tell an absent file from a broken one.
  auto text = Assets::readFile(path, extension);
  if (!text) return std::nullopt;
  nlohmann::json parsed = parseJsonOrDiscarded<nlohmann::json>(*text);
  if (parsed.is_discarded()) {
    error = fmt::format("{}{} is not valid JSON", path, extension);
    return std::nullopt;
  }
  return parsed;
}

template <class V>
bool readFloats(const nlohmann::json& j, const char* key, V* out, int count, std::string& error) {
  // An absent key is a success and leaves out as the caller filled it, which is how defaults
  // survive.
  if (!j.contains(key)) return true;
  const auto& a = j[key];
  if (!a.is_array() || static_cast<int>(a.size()) != count) {
    error = fmt::format("'{}' must be an array of {} numbers", key, count);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!a[i].is_number()) {
      error = fmt::format("'{}' must be an array of {} numbers", key, count);
      return false;
    }
    // Values are written as they are checked, so after a failure out may be partly overwritten and
    // must be dropped.
    out[i] = a[i].get<float>();
  }
  return true;
}

// Reads size bytes, lowest first, by going backwards: 34 12 (hex) gives 12, then 1234. The caller
// makes sure that at + size lies inside bytes and that size is at most 4.
uint32_t readLe(std::string_view bytes, size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

}  // namespace

// Accepts relative paths with no "..", backslash, colon or zero byte. The ".." test looks at the
// raw text, so "a..b" is refused as well. An empty path passes here and is turned down in
// filePath().
bool Assets::isSafePath(std::string_view path) {
  if (!path.empty() && path.front() == '/') return false;
  if (path.find("..") != std::string_view::npos) return false;
  for (char c : path) {
    if (c == '\\' || c == ':' || c == '\0') return false;
  }
  return true;
}

bool Assets::acceptPath(std::string_view path) {
  if (isSafePath(path)) return true;
  std::string shown;
  for (char c : path) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  Log::warning(fmt::format("Assets.load: refused path '{}'", shown), "engine");
  return false;
}

std::string Assets::root() {
  if (Engine* e = Engine::current()) return e->config().assetsRoot;
  return "assets";
}

std::optional<std::string> Assets::filePath(std::string_view path, std::string_view extension) {
  if (path.empty() || !isSafePath(path)) return std::nullopt;
  // The extension is joined as text: "ui/star" with ".sprite.json" gives "ui/star.sprite.json". A
  // folder of that name does not count, and the error code keeps the test from throwing.
  std::filesystem::path file = std::filesystem::path(root()) / (std::string(path) + std::string(extension));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file.string();
}

std::optional<std::string> Assets::readFile(std::string_view path, std::string_view extension) {
  auto file = filePath(path, extension);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream contents;
  // An empty file yields an empty string; nullopt is kept for one that is absent or cannot be
  // opened.
  contents << in.rdbuf();
  return std::move(contents).str();
}

std::shared_ptr<Asset> Assets::cached(std::string_view path, std::type_index type) {
  auto& assets = store().assets;
  auto it = assets.find(std::pair<std::string, std::type_index>(std::string(path), type));
  return it == assets.end() ? nullptr : it->second;
}

void Assets::remember(std::string_view path, std::type_index type, std::shared_ptr<Asset> asset) {
  // The asset must not be null. A name it already has is kept, else the last path segment is used,
  // and a second call for the same path and type replaces the entry.
  asset->assetPath_ = std::string(path);
  if (asset->name().empty()) asset->setName(lastSegment(path));
  store().assets[{std::string(path), type}] = std::move(asset);
}

void Assets::reportFailure(std::string_view path, const std::string& error) {
  if (!error.empty()) Log::error(fmt::format("Assets.load: {}: {}", path, error), "engine");
}

void Assets::unloadUnusedAssets() {
  // Only the call is counted; cached assets stay until clearCache(), a new root or a static reset.
  ++store().unloadCalls;
}
void Assets::collectGarbage() {
  ++store().gcCalls;
}
int Assets::unloadUnusedCount() {
  return store().unloadCalls;
}
int Assets::collectGarbageCount() {
  return store().gcCalls;
}
void Assets::clearCache() {
  store().assets.clear();
}

std::shared_ptr<TextAsset> AssetReader<TextAsset>::read(std::string_view path, std::string&) {
  // The first extension found wins, so a .json hides a .txt of the same name. This reader sets no
  // error, which makes a missing text silent.
  for (std::string_view ext : {".json", ".txt", ".bytes"}) {
    if (auto text = Assets::readFile(path, ext))
      return std::make_shared<TextAsset>(std::move(*text), lastSegment(path));
  }
  return nullptr;
}

std::shared_ptr<Texture2D> AssetReader<Texture2D>::read(std::string_view path, std::string& error) {
  auto bytes = Assets::readFile(path, ".png");
  if (!bytes) return nullptr;
  auto texture = std::make_shared<Texture2D>(0, 0);
  if (!texture->loadImage(*bytes)) {
    error = "not a readable PNG";
    return nullptr;
  }
  return texture;
}

std::shared_ptr<Sprite> AssetReader<Sprite>::read(std::string_view path, std::string& error) {
  // Tested first so that a missing PNG stays a quiet null, while a PNG that is there but does not
  // load gets an error.
  if (!Assets::filePath(path, ".png")) return nullptr;
  auto texture = Assets::load<Texture2D>(path);
  if (!texture) {
    error = "its texture did not load";
    return nullptr;
  }
  // Without a .sprite.json the sprite covers the whole texture, with its pivot in the centre and
  // 100 pixels per unit. Keys left out of the file keep these values too.
  Rect rect(0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  Vector2 pivot(0.5f, 0.5f);
  float ppu = 100.f;
  Vector4 border;
  if (auto meta = readJson(path, ".sprite.json", error)) {
    float r[4] = {rect.x, rect.y, rect.width, rect.height};
    float p[2] = {pivot.x, pivot.y};
    float b[4] = {0.f, 0.f, 0.f, 0.f};
    if (!readFloats(*meta, "rect", r, 4, error) || !readFloats(*meta, "pivot", p, 2, error) ||
        !readFloats(*meta, "border", b, 4, error)) {
      error = "sprite.json: " + error;
      return nullptr;
    }
    if (meta->contains("pixelsPerUnit") && (*meta)["pixelsPerUnit"].is_number())
      ppu = (*meta)["pixelsPerUnit"].get<float>();
    rect = Rect(r[0], r[1], r[2], r[3]);
    pivot = Vector2(p[0], p[1]);
    border = Vector4(b[0], b[1], b[2], b[3]);
  } else if (!error.empty()) {
    // The file exists but is not valid JSON; an absent one leaves error empty and goes on with the
    // defaults.
    return nullptr;
  }
  return Sprite::create(texture, rect, pivot, ppu, border);
}

// Walks the chunks after the 12-byte header up to the first data chunk, which decides the clip. A
// fmt chunk has to come before it, since the data cannot be measured without its channels,
// frequency and block size.
std::shared_ptr<AudioClip> AudioClip::fromWav(std::string_view bytes, std::string name, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    error = "not a RIFF WAVE file";
    return nullptr;
  }
  int channels = 0, frequency = 0, blockAlign = 0, bits = 0, format = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string_view id = bytes.substr(at, 4);
    size_t size = readLe(bytes, at + 4, 4);
    size_t body = at + 8;
    if (size > bytes.size() - body) size = bytes.size() - body;  // a truncated last chunk
    if (id == "fmt " && size >= 16) {
      channels = static_cast<int>(readLe(bytes, body + 2, 2));
      frequency = static_cast<int>(readLe(bytes, body + 4, 4));
      blockAlign = static_cast<int>(readLe(bytes, body + 12, 2));
      format = static_cast<int>(readLe(bytes, body, 2));
      bits = static_cast<int>(readLe(bytes, body + 14, 2));
    } else if (id == "data") {
      if (channels <= 0 || frequency <= 0 || blockAlign <= 0) break;
      // One sample here is a block across all channels: 176400 bytes with a block of 4 make 44100
      // samples, which is 1 s at 44100 Hz.
      int samples = static_cast<int>(size / static_cast<size_t>(blockAlign));
      float length = static_cast<float>(static_cast<double>(samples) / frequency);
      auto clip = std::make_shared<AudioClip>(std::move(name), length, channels, frequency, samples);
      // Integer PCM is decoded; any other encoding keeps its length and sounds as the placeholder.
      const int bytesPerSample = bits / 8;
      // The block must hold a sample for each channel, or the reads below would run past their
      // block and, at the end, past the data.
      if (format == 1 && (bits == 8 || bits == 16) && blockAlign >= channels * bytesPerSample) {
        std::vector<float> mono(static_cast<size_t>(samples));
        for (int i = 0; i < samples; ++i) {
          float sum = 0.f;
          for (int c = 0; c < channels; ++c) {
            const size_t p =
                body + static_cast<size_t>(i) * blockAlign + static_cast<size_t>(c * bytesPerSample);
            const uint32_t raw = readLe(bytes, p, bytesPerSample);
            // 8-bit samples are unsigned around 128, so 0 becomes -1 and 128 becomes 0; 16-bit
            // ones are signed, so -32768 becomes -1.
            sum += bits == 8 ? (static_cast<float>(raw) - 128.f) / 128.f
                             : static_cast<float>(static_cast<int16_t>(raw)) / 32768.f;
          }
          mono[static_cast<size_t>(i)] = sum / static_cast<float>(channels);
        }
        clip->setPcm(std::move(mono));
      }
      return clip;
    }
    // Chunks are padded to an even size: a 5-byte chunk with its body at 20 puts the next header
    // at 26.
    at = body + size + (size & 1);
  }
  error = "WAVE file without a usable fmt and data chunk";
  return nullptr;
}

std::shared_ptr<AudioClip> AssetReader<AudioClip>::read(std::string_view path, std::string& error) {
  // A .wav decides alone: if it is broken the read fails without trying .clip.json.
  if (auto wav = Assets::readFile(path, ".wav")) return AudioClip::fromWav(*wav, lastSegment(path), error);
  auto meta = readJson(path, ".clip.json", error);
  if (!meta) return nullptr;
  // is_object() comes first because [] throws on other kinds, such as an array. For a missing key
  // [] adds a null, which then fails is_number().
  if (!meta->is_object() || !(*meta)["length"].is_number() || !((*meta)["length"].get<float>() >= 0.f)) {
    error = "clip.json needs a non-negative 'length'";
    return nullptr;
  }
  return std::make_shared<AudioClip>(lastSegment(path), (*meta)["length"].get<float>());
}

std::shared_ptr<Font> AssetReader<Font>::read(std::string_view path, std::string& error) {
  auto meta = readJson(path, ".font.json", error);
  if (!meta) return nullptr;
  if (!meta->is_object()) {
    error = "font.json must be an object";
    return nullptr;
  }
  auto font = std::make_shared<Font>(lastSegment(path));
  font->ttf = meta->value("ttf", std::string{});
  // Each default is the value the new Font already holds, so missing keys change nothing.
  font->asciiAdvance = meta->value("asciiAdvance", font->asciiAdvance);
  font->cjkAdvance = meta->value("cjkAdvance", font->cjkAdvance);
  font->lineHeight = meta->value("lineHeight", font->lineHeight);
  return font;
}

std::shared_ptr<Material> AssetReader<Material>::read(std::string_view path, std::string& error) {
  auto meta = readJson(path, ".mat.json", error);
  if (!meta) return nullptr;
  if (!meta->is_object()) {
    error = "mat.json must be an object";
    return nullptr;
  }
  auto material = std::make_shared<Material>(
      Shader::find(meta->value("shader", std::string("Sprites/Default"))), lastSegment(path));
  // In the floats, colors and textures sections an entry of the wrong type is skipped and the
  // material still loads.
  if (auto it = meta->find("floats"); it != meta->end() && it->is_object()) {
    for (auto& [k, v] : it->items())
      if (v.is_number()) material->setFloat(k, v.get<float>());
  }
  if (auto it = meta->find("colors"); it != meta->end() && it->is_object()) {
    for (auto& [k, v] : it->items()) {
      if (v.is_array() && v.size() >= 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
        material->setColor(k, Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                                    v.size() > 3 && v[3].is_number() ? v[3].get<float>() : 1.f));
    }
  }
  if (auto it = meta->find("textures"); it != meta->end() && it->is_object()) {
    for (auto& [k, v] : it->items())
      if (v.is_string()) material->setTexture(k, Assets::load<Texture2D>(v.get<std::string>()));
  }
  return material;
}

}  // namespace engine
