#pragma once
// Where table texts come from. Until the asset loader serves text assets, tables are read from a folder
// laid out like the shipped assets; swapping the source here is the one change the loader needs.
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
  // The shipped assets folder: "assets" under the working directory.
  static void ResetToDefault();
};
