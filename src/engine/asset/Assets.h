#pragma once
// Loads assets from the assets folder by path: no extension, '/' separators, case-sensitive.
// Loads are cached per (path, type) and never invalidated.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/asset/Asset.h"

namespace engine {

class TextAsset;
class Texture2D;
class Sprite;
class AudioClip;
class Font;
class Material;

// Specialised per asset type: returns null with `error` empty when the files are missing, or with
// `error` set when they exist but do not parse.
template <class T>
struct AssetReader;

class Assets {
 public:
  // Null when missing (no log), refused (a warning) or unreadable (an error).
  template <class T>
  static std::shared_ptr<T> load(std::string_view path) {
    std::string ignored;
    return load<T>(path, ignored);
  }
  // As above, with why it failed in `error`: empty when the files are missing.
  template <class T>
  static std::shared_ptr<T> load(std::string_view path, std::string& error) {
    std::type_index type(typeid(T));
    if (auto hit = cached(path, type)) return std::dynamic_pointer_cast<T>(hit);
    if (!acceptPath(path)) {
      error = "the path is refused";
      return nullptr;
    }
    std::shared_ptr<T> loaded = AssetReader<T>::read(path, error);
    if (!loaded) {
      reportFailure(path, error);
      return nullptr;
    }
    remember(path, type, loaded);
    return loaded;
  }

  // A path is refused when it holds "..", '\\', ':' or NUL, or starts with '/'.
  static bool isSafePath(std::string_view path);
  // The folder loads read from: the running engine's assets root, else "assets".
  static std::string root();
  // The file for path + extension when it exists.
  static std::optional<std::string> filePath(std::string_view path, std::string_view extension);
  static std::optional<std::string> readFile(std::string_view path, std::string_view extension);

  // Counted no-ops: assets live as long as anything holds them.
  static void unloadUnusedAssets();
  static void collectGarbage();
  static int unloadUnusedCount();
  static int collectGarbageCount();

  static void clearCache();

 private:
  static std::shared_ptr<Asset> cached(std::string_view path, std::type_index type);
  static bool acceptPath(std::string_view path);
  static void reportFailure(std::string_view path, const std::string& error);
  static void remember(std::string_view path, std::type_index type, std::shared_ptr<Asset> asset);
};

template <>
struct AssetReader<TextAsset> {
  static std::shared_ptr<TextAsset> read(std::string_view path, std::string& error);
};
template <>
struct AssetReader<Texture2D> {
  static std::shared_ptr<Texture2D> read(std::string_view path, std::string& error);
};
// A sprite shares the Texture2D loaded at its path; .sprite.json {rect, pivot, pixelsPerUnit, border} is
// optional.
template <>
struct AssetReader<Sprite> {
  static std::shared_ptr<Sprite> read(std::string_view path, std::string& error);
};
template <>
struct AssetReader<AudioClip> {
  static std::shared_ptr<AudioClip> read(std::string_view path, std::string& error);
};
template <>
struct AssetReader<Font> {
  static std::shared_ptr<Font> read(std::string_view path, std::string& error);
};
template <>
struct AssetReader<Material> {
  static std::shared_ptr<Material> read(std::string_view path, std::string& error);
};

}  // namespace engine
