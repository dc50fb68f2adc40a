/*
 * Turns reward types and skin icon names from the tables into picture paths and reports the rows
 * whose .png is not there. Two templates do the work, so tables with different row types share one
 * rule as long as they have the field it reads.
 */
#include "windows/WindowIconRules.h"

#include <filesystem>
#include <string>

#include "core/EnumTable.h"
#include "data/tables/GameEnums.h"

using datacheck::DataCheck;

namespace {

// The error_code overload keeps a file system error from throwing; it then reads as not shipped. A
// directory of that name does not count either.
bool Shipped(const DataCheck& c, const std::string& picture) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(c.Root() / (picture + ".png"), ignored);
}

template <class Rows>
void CheckRewards(DataCheck& c, const std::string& table, const Rows& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const int type = rows[i]->rewardType;
    const auto name = EnumName(static_cast<RewardType>(type));
    // None is tested apart from the name lookup, so it is reported even if it has a name. The
    // continue skips the picture test, which needs a valid name.
    if (!name || type == static_cast<int>(RewardType::None)) {
      c.Issue(table, static_cast<int>(i), "rewardType",
              "reward type " + std::to_string(type) + " is outside 1-7");
      continue;
    }
    const std::string picture = "Textures/TaskReward/" + std::string(*name);
    if (!Shipped(c, picture)) c.Issue(table, static_cast<int>(i), "rewardType", "no picture " + picture);
  }
}

template <class Rows>
void CheckSkins(DataCheck& c, const std::string& table, const Rows& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]->icon.empty()) continue;  // cannon skins fall back to the cannon's picture
    const std::string picture = "Textures/SkinWindow/" + rows[i]->icon;
    if (!Shipped(c, picture)) c.Issue(table, static_cast<int>(i), "icon", "no picture " + picture);
  }
}

}  // namespace

void WindowIconRules::Check(DataCheck& c) {
  CheckRewards(c, c.Path("DailyQuestConfig", true), c.daily);
  CheckRewards(c, c.Path("AchievementQuestConfig", true), c.achievements);
  CheckSkins(c, c.Path("UISkinConfig"), c.uiSkins);
  CheckSkins(c, c.Path("BallSkinConfig"), c.ballSkins);
  CheckSkins(c, c.Path("AutoBallSkinConfig"), c.autoSkins);
}
