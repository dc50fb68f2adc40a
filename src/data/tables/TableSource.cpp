/*
 * Sends every table load through one replaceable function, which starts as the asset loader. Load
 * calls it, Set swaps it, and ResetToDefault or the registered reset hook puts the loader back.
 */
#include "data/tables/TableSource.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "core/AssetLoader.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/StaticReset.h"

namespace {

// Being a function-local static, the source is ready at first use, whatever the order of static
// initialisation.
TableSource::TextSource& CurrentSource() {
  static TableSource::TextSource source = TableSource::FromAssetLoader;
  // A static initialiser runs once, so the hook is registered a single time.
  static const bool registered =
      (engine::StaticReset::add(&source, [] { source = TableSource::FromAssetLoader; }), true);
  (void)registered;
  return source;
}

}  // namespace

TableSource::TextSource TableSource::Folder(std::filesystem::path root) {
  return [root = std::move(root)](const std::string& path) -> std::optional<std::string> {
    // Binary mode keeps the file's bytes unchanged, without newline translation.
    std::ifstream in(root / (path + ".json"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

std::optional<std::string> TableSource::Load(const std::string& path) {
  return CurrentSource()(path);
}

void TableSource::Set(TextSource source) {
  CurrentSource() = std::move(source);
}

std::optional<std::string> TableSource::FromAssetLoader(const std::string& path) {
  auto asset = Foundation::AssetLoader::Load<engine::TextAsset>(path);
  if (!asset) return std::nullopt;
  return asset->text();
}

void TableSource::ResetToDefault() {
  CurrentSource() = FromAssetLoader;
}
