// Every shipped table reads into its records, and the shipped set is exactly the set the game loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/AchievementQuestConfig.h"
#include "data/ActivityConfig.h"
#include "data/ActivityMap.h"
#include "data/ActivityParaConfig.h"
#include "data/ActivityPowerConfig.h"
#include "data/ActivityRankingConfig.h"
#include "data/ActivityRewardConfig.h"
#include "data/AirVehicleConfig.h"
#include "data/AutoBallSkinConfig.h"
#include "data/Ball.h"
#include "data/BallAuto.h"
#include "data/BallSkinConfig.h"
#include "data/BornDifficultyConfig.h"
#include "data/BossSkillConfig.h"
#include "data/DailyQuestConfig.h"
#include "data/GuideConfig.h"
#include "data/IAPProductConfig.h"
#include "data/IAPSkillConfig.h"
#include "data/IncomeConfig.h"
#include "data/Map.h"
#include "data/NewBornSkillConfig.h"
#include "data/NotificationInfoData.h"
#include "data/PowerInfo.h"
#include "data/PropConfig.h"
#include "data/RandomNameInfo.h"
#include "data/RankingConfig.h"
#include "data/RecordReader.h"
#include "data/ShopGoodsConfig.h"
#include "data/SkillConfig.h"
#include "data/UISkinConfig.h"
#include "data/UnitConvert.h"
#include "data/WexCommonUtil.h"
#include "platform/AdjustContentData.h"
#include "ui/LanguageData.h"

namespace {

namespace fs = std::filesystem;

fs::path tableFolder() {
  return fs::path(QUARNFELL_SOURCE_DIR) / "assets" / "JsonData";
}

// A file that cannot be opened gives an empty string, not an error, so callers that care must
// check that it exists first. Binary mode hands the reader the bytes exactly as shipped.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The std::function hides the record type, so tables of different types can share one vector. Just
// the row count comes out, since the tests need no record contents.
struct ShippedTable {
  std::string name;  // file name without extension, as the loader names it after "JsonData/"
  std::function<std::size_t(const std::string& text, const std::string& path)> read;
};

// T is fixed when the template is instantiated, so the lambda needs no capture. The records are
// dropped once they are counted; a read that throws passes straight through to the caller.
template <class T>
ShippedTable table(std::string name) {
  return {name, [](const std::string& text, const std::string& path) {
            return ReadTableText<T>(text, path).size();
          }};
}

// Both variants of the seven A/B tables ship; the desktop build reads the "BTest_" group.
template <class T>
std::vector<ShippedTable> bothVariants(const std::string& name) {
  return {table<T>(name), table<T>("BTest_" + name)};
}

std::vector<ShippedTable> shippedTables() {
  std::vector<ShippedTable> tables = {
      table<UnitConvert>("UnitConvert"),
      table<ActivityMap>("ActivityMap"),
      table<WexCommonUtil>("WexCommonUtil"),
      table<IncomeConfig>("IncomeConfig"),
      table<BallAuto>("BallAuto"),
      table<SkillConfig>("SkillConfig"),
      table<NewBornSkillConfig>("NewBornSkillConfig"),
      table<IAPSkillConfig>("IAPSkillConfig"),
      table<PropConfig>("PropConfig"),
      table<RandomNameInfo>("RandomNameInfo"),
      table<RankingConfig>("RankingConfig"),
      table<BossSkillConfig>("BossSkillConfig"),
      table<GuideConfig>("GuideConfig"),
      table<NotificationInfoData>("NotificationInfoData"),
      table<PowerInfo>("PowerInfo"),
      table<ActivityConfig>("ActivityConfig"),
      table<ActivityParaConfig>("ActivityParaConfig"),
      table<ActivityRewardConfig>("ActivityRewardConfig"),
      table<ActivityRankingConfig>("ActivityRankingConfig"),
      table<ActivityPowerConfig>("ActivityPowerConfig"),
      table<UISkinConfig>("UISkinConfig"),
      table<BallSkinConfig>("BallSkinConfig"),
      table<AutoBallSkinConfig>("AutoBallSkinConfig"),
      table<AirVehicleConfig>("AirVehicleConfig"),
      table<LanguageData>("LanguageData"),
      table<AdjustContentData>("AdjustContentData"),
  };
  // Both variants of a table go through the same record type, so a column change has to suit the
  // plain and the "BTest_" file alike. The seven pairs add 14 entries to the 26 single tables
  // above.
  for (auto&& group : {bothVariants<Ball>("Ball"), bothVariants<Map>("Map"),
                       bothVariants<BornDifficultyConfig>("BornDifficultyConfig"),
                       bothVariants<IAPProductConfig>("IAPProductConfig"),
                       bothVariants<DailyQuestConfig>("DailyQuestConfig"),
                       bothVariants<AchievementQuestConfig>("AchievementQuestConfig"),
                       bothVariants<ShopGoodsConfig>("ShopGoodsConfig")})
    tables.insert(tables.end(), group.begin(), group.end());
  return tables;
}

TEST(ShippedTables, EveryTableReadsIntoItsRecords) {
  for (const ShippedTable& t : shippedTables()) {
    SCOPED_TRACE(t.name);
    fs::path path = tableFolder() / (t.name + ".json");
    // The assert ends the whole test at the first absent file, because readText would turn it into
    // empty text and hide the real cause.
    ASSERT_TRUE(fs::exists(path)) << path;
    std::size_t rows = 0;
    // If the read throws, rows keeps its 0 and the count check below fails too; the loop then goes
    // on to the next table.
    EXPECT_NO_THROW(rows = t.read(readText(path), "JsonData/" + t.name));
    EXPECT_GT(rows, 0u);
  }
}

TEST(ShippedTables, NoFileOutsideTheLoadedSet) {
  std::set<std::string> expected;
  for (const ShippedTable& t : shippedTables()) expected.insert(t.name + ".json");
  std::set<std::string> shipped;
  // filename() keeps the extension, which is why ".json" was added to the expected names. The walk
  // is not recursive, but a subfolder's own name would be counted.
  for (const auto& entry : fs::directory_iterator(tableFolder())) shipped.insert(entry.path().filename());
  // Set equality works in both directions: a stray file in the folder fails, and so does a listed
  // table without a file.
  EXPECT_EQ(shipped, expected);
  // 26 single tables plus 2 x 7 variants make 40. A set drops repeats, so a name listed twice
  // above would bring the count below 40. Adding a table means changing this number as well.
  EXPECT_EQ(expected.size(), 40u);
}

}  // namespace
