#pragma once
// Where table texts come from: the game's asset loader, unless a test or tool points it at a folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class TableSource {
 public:
  // Asset path ("JsonData/Map") to its text; nullopt when the asset does not exist.
  using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

  // "JsonData/X" is read from <root>/JsonData/X.json (case-sensitive).
  static TextSource Folder(std::filesystem::path root);

  static std::optional<std::string> Load(const std::string& path);
  static void Set(TextSource source);
  // Text assets through Foundation::AssetLoader (the running engine's assets root, else "assets").
  static std::optional<std::string> FromAssetLoader(const std::string& path);
  static void ResetToDefault();
};
