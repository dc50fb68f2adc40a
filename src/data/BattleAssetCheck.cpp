/*
 * Checks that the images and templates named by the battle tables exist, load and have usable
 * sizes. Each level row passes through CheckLevel, which measures the base layer first and then
 * fits the core against it, while CheckShotTemplates covers cannon kinds and skins. Paths are
 * built from table values under the root folder. Problems are added to the caller's issue list and
 * the check goes on, so one run can report many files.
 */
#include "data/BattleAssetCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "data/EnumTable.h"
#include "data/GameEnums.h"
#include "data/MapLayerList.h"
#include "engine/Template.h"
#include "engine/Texture2D.h"

namespace {

// Binary mode keeps the bytes unchanged, which PNG decoding and the content key in Image need. A
// file that cannot be opened gives nullopt; an empty file gives an empty string.
std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// A value without an enum name falls back to its number, so a path can still be built and the
// missing template is reported.
std::string KindName(BallType type) {
  auto name = EnumName(type);
  return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

}  // namespace

void BattleAssetCheck::Issue(const std::string& table, int row, std::string field, std::string message) {
  issues_.push_back({table, row, std::move(field), std::move(message)});
}

// Decoding the large layer images is the slow part of a check, and both groups name the same files:
// each distinct file content is decoded once per process.
BattleAssetCheck::ImageInfo BattleAssetCheck::Image(const std::string& assetPath) const {
  // The result keeps two failures apart: exists is false when the file cannot be opened, readable
  // is false when it opens but does not decode.
  auto bytes = ReadBytes(root_ / (assetPath + ".png"));
  if (!bytes) return {};
  // The key comes from the content, not the path, so the same picture under two names shares one
  // entry.
  const auto key = std::make_pair(bytes->size(), std::hash<std::string>{}(*bytes));
  static std::mutex lock;
  static std::map<std::pair<size_t, size_t>, ImageInfo> seen;
  {
    std::scoped_lock guard(lock);
    // The lock covers the lookup and the store but not the decoding between them. Two threads may
    // therefore decode the same bytes at once, and both store the same result.
    if (auto it = seen.find(key); it != seen.end()) return it->second;
  }
  ImageInfo info{true, false, 0, 0};
  engine::Texture2D texture(0, 0);
  // A failed decode is stored as well, so a broken image is not tried again.
  if (texture.loadImage(*bytes)) info = {true, true, texture.width(), texture.height()};
  std::scoped_lock guard(lock);
  seen[key] = info;
  return info;
}

bool BattleAssetCheck::CheckTemplate(const std::string& table, int row, const char* field,
                                     const std::string& assetPath) {
  // The text must be found and also parse; the parser's own error is put into the message.
  auto text = ReadBytes(root_ / (assetPath + ".template.json"));
  if (!text) {
    Issue(table, row, field, fmt::format("template {} is missing", assetPath));
    return false;
  }
  std::string error;
  if (!engine::Template::parse(*text, assetPath, error)) {
    Issue(table, row, field, fmt::format("template {} does not load: {}", assetPath, error));
    return false;
  }
  return true;
}

// Hands back the base size through the two references. They keep the caller's zeros when the list
// or a texture cannot be read, which tells CheckLevel that there is nothing to fit the core
// against.
void BattleAssetCheck::CheckLayers(const std::string& table, int row, const Map& map, int& baseWidth,
                                   int& baseHeight) {
  std::string error;
  auto layers = ParseMapLayers(map.cellInfo, error);
  if (!layers) {
    Issue(table, row, "cellInfo", error);
    return;
  }
  // The pointers lead into layers, which lives until the method returns.
  std::vector<std::pair<const MapLayer*, ImageInfo>> found;
  for (const MapLayer& layer : *layers) {
    const ImageInfo image = Image(layer.TexturePath());
    if (!image.exists) {
      Issue(table, row, "cellInfo", fmt::format("texture {} is missing", layer.TexturePath()));
    } else if (!image.readable) {
      Issue(table, row, "cellInfo", fmt::format("texture {} is not a readable PNG", layer.TexturePath()));
    } else {
      found.emplace_back(&layer, image);
      continue;
    }
    // Reached only for a bad texture: the first one ends the layer check, as the sizes would be
    // incomplete.
    return;
  }
  // The first layer is the base. Its scaled size is the target that the other layers must fit
  // into.
  baseWidth = found.front().first->ScaledSide(found.front().second.width);
  baseHeight = found.front().first->ScaledSide(found.front().second.height);
  if (baseWidth < 1 || baseHeight < 1) {
    Issue(table, row, "cellInfo", fmt::format("the base scales to {} x {} pixels", baseWidth, baseHeight));
    // Back to zero, so that CheckLevel does not measure the core against an unusable base.
    baseWidth = baseHeight = 0;
    return;
  }
  // An oversized base is reported but its size is kept, so the remaining layers are still compared
  // with it.
  if (baseWidth > kMaxTargetSide || baseHeight > kMaxTargetSide)
    Issue(table, row, "cellInfo",
          fmt::format("the target ({} x {}) is larger than {} x {}", baseWidth, baseHeight, kMaxTargetSide,
                      kMaxTargetSide));
  for (size_t i = 1; i < found.size(); ++i) {
    const int w = found[i].first->ScaledSide(found[i].second.width);
    const int h = found[i].first->ScaledSide(found[i].second.height);
    if (w < 1 || h < 1 || w > baseWidth || h > baseHeight)
      Issue(table, row, "cellInfo",
            fmt::format("layer {} ({} x {}) does not fit the base ({} x {})", found[i].first->texture, w, h,
                        baseWidth, baseHeight));
  }
}

void BattleAssetCheck::CheckLevel(const std::string& table, int row, const Map& map) {
  // Zero means no usable base. The core's texture is still looked up then, and just its fit is
  // skipped.
  int baseWidth = 0, baseHeight = 0;
  CheckLayers(table, row, map, baseWidth, baseHeight);

  std::string error;
  auto core = ParseMapLayers(map.centerInfo, error);
  if (!core) {
    Issue(table, row, "centerInfo", error);
  } else if (core->size() != 1) {
    Issue(table, row, "centerInfo", "must be one item");
  } else {
    const MapLayer& layer = core->front();
    const ImageInfo image = Image(layer.TexturePath());
    if (!image.exists) {
      Issue(table, row, "centerInfo", fmt::format("texture {} is missing", layer.TexturePath()));
    } else if (!image.readable) {
      Issue(table, row, "centerInfo", fmt::format("texture {} is not a readable PNG", layer.TexturePath()));
    } else if (baseWidth > 0) {
      const int w = layer.ScaledSide(image.width);
      const int h = layer.ScaledSide(image.height);
      if (w < 1 || h < 1 || w > baseWidth || h > baseHeight)
        Issue(table, row, "centerInfo",
              fmt::format("the core ({} x {}) does not fit the base ({} x {})", w, h, baseWidth, baseHeight));
    }
  }

  // The background must reach both minimums: 1080 x 1920 passes, 1080 x 1919 does not.
  const std::string background = "Textures/Skin_Bg/" + map.skinBg;
  const ImageInfo bg = Image(background);
  if (!bg.exists)
    Issue(table, row, "skinBg", fmt::format("texture {} is missing", background));
  else if (!bg.readable)
    Issue(table, row, "skinBg", fmt::format("texture {} is not a readable PNG", background));
  else if (bg.width < kMinBackgroundWidth || bg.height < kMinBackgroundHeight)
    Issue(table, row, "skinBg",
          fmt::format("texture {} ({} x {}) does not cover {} x {}", background, bg.width, bg.height,
                      kMinBackgroundWidth, kMinBackgroundHeight));

  CheckTemplate(table, row, "prefabName", "Prefabs/Maps/" + map.prefabName);
}

void BattleAssetCheck::CheckShotTemplates(const std::string& ballTable,
                                          const std::vector<std::shared_ptr<Ball>>& balls,
                                          const std::vector<std::shared_ptr<BallSkinConfig>>& ballSkins,
                                          const std::vector<std::shared_ptr<AutoBallSkinConfig>>& autoSkins) {
  std::vector<BallType> kinds;
  // One template serves all levels of a kind, so a kind is checked at its first row, and that row
  // is named in the issue.
  for (size_t i = 0; i < balls.size(); ++i) {
    if (std::find(kinds.begin(), kinds.end(), balls[i]->type) != kinds.end()) continue;
    kinds.push_back(balls[i]->type);
    CheckTemplate(ballTable, static_cast<int>(i), "type", "Prefabs/Basics/" + KindName(balls[i]->type));
  }
  for (size_t i = 0; i < ballSkins.size(); ++i) {
    const BallSkinConfig& skin = *ballSkins[i];
    // Skin 0 has no numbered template to look for. Other ids do: kind "general" with skin 3 needs
    // "Prefabs/Basics/general_3".
    if (skin.id == 0) continue;
    CheckTemplate("JsonData/BallSkinConfig", static_cast<int>(i), "id",
                  fmt::format("Prefabs/Basics/{}_{}", KindName(skin.ballType), skin.id));
  }
  for (size_t i = 0; i < autoSkins.size(); ++i) {
    if (autoSkins[i]->id == 0) continue;
    CheckTemplate("JsonData/AutoBallSkinConfig", static_cast<int>(i), "id",
                  fmt::format("Prefabs/Basics/auto_{}", autoSkins[i]->id));
  }
}
