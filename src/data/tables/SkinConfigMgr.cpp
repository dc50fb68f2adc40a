/*
 * Loads three skin tables and indexes them by row id, with cannon skins grouped by BallType first.
 * The row vectors keep repeated ids, while the lookups go through the dictionaries and so see only
 * the first row of each id. A failed lookup by row id logs an error and returns null; the search
 * by skinId returns null silently.
 */
#include "data/tables/SkinConfigMgr.h"

#include <fmt/format.h>

#include "core/LogUtility.h"
#include "data/tables/Files.h"

using Foundation::LogUtility;

void SkinConfigMgr::ReadFile() {
  const Files& files = Files::Get();
  _uiSkinRows = ReadRows<UISkinConfig>(files.uISkinConfig);
  _ballSkinRows = ReadRows<BallSkinConfig>(files.ballSkinConfig);
  _autoBallSkinRows = ReadRows<AutoBallSkinConfig>(files.autoBallSkinConfig);
  for (const auto& row : _uiSkinRows) uiSkinConfigs.TryAdd(row->id, row);
  for (const auto& row : _ballSkinRows) {
    // Creates the kind's inner dictionary on its first row and does nothing on later ones. The
    // Find on the next line therefore cannot return null.
    ballSkinConfigs.TryAdd(row->ballType, {});
    ballSkinConfigs.Find(row->ballType)->TryAdd(row->id, row);
  }
  for (const auto& row : _autoBallSkinRows) autoBallSkinConfigs.TryAdd(row->id, row);
}

std::shared_ptr<UISkinConfig> SkinConfigMgr::GetUISkinConfigById(int id) const {
  if (const auto* row = uiSkinConfigs.Find(id)) return *row;
  LogUtility::LogError(fmt::format("UISkinConfig没有{}", id));
  return nullptr;
}

std::shared_ptr<AutoBallSkinConfig> SkinConfigMgr::GetAutoBallSkinConfigById(int id) const {
  if (const auto* row = autoBallSkinConfigs.Find(id)) return *row;
  LogUtility::LogError(fmt::format("AutoBallSkinConfig没有{}", id));
  return nullptr;
}

std::shared_ptr<BallSkinConfig> SkinConfigMgr::GetBallSkinConfigByTypeId(BallType type, int id) const {
  // An unknown kind and an unknown id within a known kind both fall through to the same log and
  // null.
  if (const auto* kind = ballSkinConfigs.Find(type))
    if (const auto* row = kind->Find(id)) return *row;
  const auto name = EnumName(type);
  // A type without a name is logged by its number.
  LogUtility::LogError(
      fmt::format("BallSkinConfig没有{}-{}", name ? *name : std::to_string(static_cast<int>(type)), id));
  return nullptr;
}

// Matches skinId, not the row id. On a miss family is left at UI, so callers must test the
// returned pointer before using it.
std::shared_ptr<BaseSkinConfig> SkinConfigMgr::GetSkinConfigBySkinId(int skinId, UISkinToggle& family) const {
  family = UISkinToggle::UI;
  for (const auto& [id, row] : uiSkinConfigs.Entries())
    if (row->skinId == skinId) return row;
  for (const auto& [kind, rows] : ballSkinConfigs.Entries())
    for (const auto& [id, row] : rows.Entries())
      if (row->skinId == skinId) {
        family = UISkinToggle::Ball;
        return row;
      }
  for (const auto& [id, row] : autoBallSkinConfigs.Entries())
    if (row->skinId == skinId) {
      family = UISkinToggle::AutoBall;
      return row;
    }
  return nullptr;
}
