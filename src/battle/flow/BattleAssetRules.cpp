/*
 * Reports every table-named battle file that is absent, does not load or has the wrong size, each
 * as an issue on its table, row and field. Check runs the clips, the two level tables and then the
 * shot templates; no group needs another's result. Within a level, CheckLayers measures the base
 * first and CheckCore compares against it, with 0 x 0 meaning the base is unknown. Decoded image
 * sizes are kept for the process and shared under a lock.
 */
#include "battle/flow/BattleAssetRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "battle/map/MapLayerList.h"
#include "core/AssetLoader.h"
#include "core/EnumTable.h"
#include "data/tables/GameAudio.h"
#include "data/tables/GameEnums.h"
#include "engine/asset/Texture2D.h"
#include "engine/template/Template.h"

namespace {

using datacheck::DataCheck;

// Nothing means the file could not be opened. An empty file gives an empty string instead, so it
// goes on to the decoder or parser and is not reported as missing. Binary mode keeps the image
// bytes unchanged.
std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// A value without a name becomes its number, so the path built from it, and any report on it,
// still shows which value the table holds.
std::string KindName(BallType type) {
  auto name = EnumName(type);
  return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

// Three outcomes: no file, a file that does not decode, and a decoded image. Width and height mean
// something only in the last one.
struct ImageInfo {
  bool exists = false;
  bool readable = false;
  int width = 0;
  int height = 0;
};

// Decoding the large layer images is the slow part of a check, and both groups name the same files:
// each distinct file content is decoded once per process.
ImageInfo Image(const DataCheck& c, const std::string& assetPath) {
  auto bytes = ReadBytes(c.Root() / (assetPath + ".png"));
  if (!bytes) return {};
  // The key is made from the content, not the path, so equal files under two names share an entry.
  // The file itself is still read on each call.
  const auto key = std::make_pair(bytes->size(), std::hash<std::string>{}(*bytes));
  static std::mutex lock;
  static std::map<std::pair<size_t, size_t>, ImageInfo> seen;
  {
    std::scoped_lock guard(lock);
    if (auto it = seen.find(key); it != seen.end()) return it->second;
  }
  // Starts as present but unreadable, so a failed decode is remembered as well and is not tried
  // again.
  ImageInfo info{true, false, 0, 0};
  engine::Texture2D texture(0, 0);
  if (texture.loadImage(*bytes)) info = {true, true, texture.width(), texture.height()};
  std::scoped_lock guard(lock);
  seen[key] = info;
  return info;
}

// The texture's size, or nothing with the issue reported.
std::optional<ImageInfo> Texture(DataCheck& c, const std::string& table, int row, const char* field,
                                 const std::string& assetPath) {
  // A name the loader refuses has its own report and is never looked up on disk.
  if (!Foundation::AssetLoader::IsAcceptable(assetPath)) return std::nullopt;
  const ImageInfo image = Image(c, assetPath);
  if (!image.exists) {
    c.Issue(table, row, field, fmt::format("texture {} is missing", assetPath));
  } else if (!image.readable) {
    c.Issue(table, row, field, fmt::format("texture {} is not a readable PNG", assetPath));
  } else {
    return image;
  }
  return std::nullopt;
}

void CheckTemplate(DataCheck& c, const std::string& table, int row, const char* field,
                   const std::string& assetPath) {
  if (!Foundation::AssetLoader::IsAcceptable(assetPath)) return;
  auto text = ReadBytes(c.Root() / (assetPath + ".template.json"));
  if (!text) {
    c.Issue(table, row, field, fmt::format("template {} is missing", assetPath));
    return;
  }
  std::string error;
  // The parsed template is dropped; only the parser's message matters here.
  if (!engine::Template::parse(*text, assetPath, error))
    c.Issue(table, row, field, fmt::format("template {} does not load: {}", assetPath, error));
}

// The base's scaled size, or 0 x 0 when the layer list could not be read.
std::pair<int, int> CheckLayers(DataCheck& c, const std::string& table, int row, const Map& map) {
  std::string error;
  auto layers = ParseMapLayers(map.cellInfo, error);
  if (!layers) {
    c.Issue(table, row, "cellInfo", error);
    return {0, 0};
  }
  // Holds pointers into the parsed list, which must stay alive and unchanged until the end of this
  // method.
  std::vector<std::pair<const MapLayer*, ImageInfo>> found;
  for (const MapLayer& layer : *layers) {
    auto image = Texture(c, table, row, "cellInfo", layer.TexturePath());
    // The problem is already reported, and without this size the layers can't be compared, so the
    // row's remaining layers are left alone.
    if (!image) return {0, 0};
    found.emplace_back(&layer, *image);
  }
  // The first layer is the base. This needs a successful parse to give at least one layer.
  const int baseWidth = found.front().first->ScaledSide(found.front().second.width);
  const int baseHeight = found.front().first->ScaledSide(found.front().second.height);
  if (baseWidth < 1 || baseHeight < 1) {
    c.Issue(table, row, "cellInfo", fmt::format("the base scales to {} x {} pixels", baseWidth, baseHeight));
    return {0, 0};
  }
  const int limit = BattleAssetRules::kMaxTargetSide;
  // An oversized target is reported but its size is still returned, so the other layers and the
  // core are compared too.
  if (baseWidth > limit || baseHeight > limit)
    c.Issue(table, row, "cellInfo",
            fmt::format("the target ({} x {}) is larger than {} x {}", baseWidth, baseHeight, limit, limit));
  for (size_t i = 1; i < found.size(); ++i) {
    const int w = found[i].first->ScaledSide(found[i].second.width);
    const int h = found[i].first->ScaledSide(found[i].second.height);
    // Equal sides fit: on a 900 x 900 base a 900 x 900 layer passes and a 900 x 901 one is
    // reported. A side that scales below one pixel is reported as well.
    if (w < 1 || h < 1 || w > baseWidth || h > baseHeight)
      c.Issue(table, row, "cellInfo",
              fmt::format("layer {} ({} x {}) does not fit the base ({} x {})", found[i].first->texture, w, h,
                          baseWidth, baseHeight));
  }
  return {baseWidth, baseHeight};
}

void CheckCore(DataCheck& c, const std::string& table, int row, const Map& map, std::pair<int, int> base) {
  std::string error;
  auto core = ParseMapLayers(map.centerInfo, error);
  if (!core) {
    c.Issue(table, row, "centerInfo", error);
    return;
  }
  // The core uses the same list format as the layers, so a longer list parses well and has to be
  // refused here.
  if (core->size() != 1) {
    c.Issue(table, row, "centerInfo", "must be one item");
    return;
  }
  const MapLayer& layer = core->front();
  auto image = Texture(c, table, row, "centerInfo", layer.TexturePath());
  // The core's own texture is checked even when the base is unknown; only the comparison is
  // skipped, which would otherwise blame the core for the base's problem.
  if (!image || base.first == 0) return;
  const int w = layer.ScaledSide(image->width);
  const int h = layer.ScaledSide(image->height);
  if (w < 1 || h < 1 || w > base.first || h > base.second)
    c.Issue(table, row, "centerInfo",
            fmt::format("the core ({} x {}) does not fit the base ({} x {})", w, h, base.first, base.second));
}

void CheckBackground(DataCheck& c, const std::string& table, int row, const Map& map) {
  const std::string background = "Textures/Skin_Bg/" + map.skinBg;
  auto image = Texture(c, table, row, "skinBg", background);
  // One short side is enough for a report: 1080 x 1920 passes, 1080 x 1919 does not.
  if (image && (image->width < BattleAssetRules::kMinBackgroundWidth ||
                image->height < BattleAssetRules::kMinBackgroundHeight))
    c.Issue(
        table, row, "skinBg",
        fmt::format("texture {} ({} x {}) does not cover {} x {}", background, image->width, image->height,
                    BattleAssetRules::kMinBackgroundWidth, BattleAssetRules::kMinBackgroundHeight));
}

template <class M>
void CheckLevels(DataCheck& c, const std::string& table, const datacheck::Rows<M>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    const Map& map = *rows[i];
    // The inner call runs first and its base size is what the core is measured against.
    CheckCore(c, table, row, map, CheckLayers(c, table, row, map));
    CheckBackground(c, table, row, map);
    CheckTemplate(c, table, row, "prefabName", "Prefabs/Maps/" + map.prefabName);
  }
}

void CheckShotTemplates(DataCheck& c) {
  const std::string ballTable = c.Path("Ball", true);
  std::vector<BallType> kinds;
  for (size_t i = 0; i < c.balls.size(); ++i) {
    const BallType kind = c.balls[i]->type;
    // Many rows can share a kind; its template is checked once and a problem is reported on the
    // first row that has it.
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) continue;
    kinds.push_back(kind);
    CheckTemplate(c, ballTable, static_cast<int>(i), "type", "Prefabs/Basics/" + KindName(kind));
  }
  for (size_t i = 0; i < c.ballSkins.size(); ++i) {
    const BallSkinConfig& skin = *c.ballSkins[i];
    // Id 0 has no template with a suffix. Other ids add theirs to the kind, so id 3 looks for the
    // kind's name followed by _3.
    if (skin.id == 0) continue;
    CheckTemplate(c, c.Path("BallSkinConfig"), static_cast<int>(i), "id",
                  fmt::format("Prefabs/Basics/{}_{}", KindName(skin.ballType), skin.id));
  }
  for (size_t i = 0; i < c.autoSkins.size(); ++i) {
    if (c.autoSkins[i]->id == 0) continue;
    CheckTemplate(c, c.Path("AutoBallSkinConfig"), static_cast<int>(i), "id",
                  fmt::format("Prefabs/Basics/auto_{}", c.autoSkins[i]->id));
  }
}

// A clip is a WAVE file, or a .clip.json that gives only its length (a placeholder tone).
void CheckClips(DataCheck& c) {
  // With an error code the lookup does not throw on a file system error; the clip then simply
  // counts as missing.
  std::error_code ignored;
  for (std::string_view clip : GameAudio::all) {
    const std::string path(clip);
    if (std::filesystem::is_regular_file(c.Root() / (path + ".wav"), ignored) ||
        std::filesystem::is_regular_file(c.Root() / (path + ".clip.json"), ignored))
      continue;
    // A clip belongs to no table row, so its path takes the table's place, with row -1 and no
    // field.
    c.Issue(path, -1, "", fmt::format("sound clip {} is missing (no {}.wav)", path, path));
  }
}

}  // namespace

void BattleAssetRules::Check(DataCheck& c) {
  CheckClips(c);
  CheckLevels(c, c.Path("Map", true), c.maps);
  CheckLevels(c, c.Path("ActivityMap"), c.activityMaps);
  CheckShotTemplates(c);
}
