// Every shipped table reads into its records, and the shipped set is exactly the set the game loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/RecordReader.h"
#include "data/tables/AchievementQuestConfig.h"
#include "data/tables/ActivityConfig.h"
#include "data/tables/ActivityMap.h"
#include "data/tables/ActivityParaConfig.h"
#include "data/tables/ActivityPowerConfig.h"
#include "data/tables/ActivityRankingConfig.h"
#include "data/tables/ActivityRewardConfig.h"
#include "data/tables/AirVehicleConfig.h"
#include "data/tables/AutoBallSkinConfig.h"
#include "data/tables/Ball.h"
#include "data/tables/BallAuto.h"
#include "data/tables/BallSkinConfig.h"
#include "data/tables/BornDifficultyConfig.h"
#include "data/tables/BossSkillConfig.h"
#include "data/tables/DailyQuestConfig.h"
#include "data/tables/GuideConfig.h"
#include "data/tables/IAPProductConfig.h"
#include "data/tables/IAPSkillConfig.h"
#include "data/tables/IncomeConfig.h"
#include "data/tables/Map.h"
#include "data/tables/NewBornSkillConfig.h"
#include "data/tables/NotificationInfoData.h"
#include "data/tables/PowerInfo.h"
#include "data/tables/PropConfig.h"
#include "data/tables/RandomNameInfo.h"
#include "data/tables/RankingConfig.h"
#include "data/tables/ShopGoodsConfig.h"
#include "data/tables/SkillConfig.h"
#include "data/tables/UISkinConfig.h"
#include "data/tables/UnitConvert.h"
#include "data/tables/WexCommonUtil.h"
#include "platform/AdjustContentData.h"
#include "ui/LanguageData.h"

namespace {

namespace fs = std::filesystem;

// The folder comes from the QUARNFELL_SOURCE_DIR macro, which the build must define as a string,
// so these tests look at the real assets in the source tree and not at fixture data.
fs::path tableFolder() {
  return fs::path(QUARNFELL_SOURCE_DIR) / "assets" / "JsonData";
}

// Binary mode keeps the bytes as they are on disk, with no newline translation. A file that can't
// be opened gives an empty string and no error, which is why the caller checks that the file
// exists first.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Pairs a table's name with a type-erased reader. The record type is fixed inside the function, so
// tables of different record types can sit in one vector and be checked by one loop.
struct ShippedTable {
  std::string name;  // file name without extension, as the loader names it after "JsonData/"
  std::function<std::size_t(const std::string& text, const std::string& path)> read;
};

// The lambda captures nothing, because T is bound at compile time. It parses the text into records
// of T and keeps just their number, so a parse failure leaves it as an exception.
template <class T>
ShippedTable table(std::string name) {
  return {name, [](const std::string& text, const std::string& path) {
            return ReadTableText<T>(text, path).size();
          }};
}

// Both variants of the seven A/B tables ship; the desktop build reads the "BTest_" group.
template <class T>
std::vector<ShippedTable> bothVariants(const std::string& name) {
  // The two variants share one record type, so for "Ball" this yields "Ball" and "BTest_Ball",
  // both read as Ball.
  return {table<T>(name), table<T>("BTest_" + name)};
}

// The one list behind both tests: the first reads each entry and the second compares the names
// with the folder. A new table has to be added here, and the expected count in the second test
// raised with it.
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
  // Seven groups of two add 14 entries to the 26 above, which gives the 40 that the folder test
  // expects.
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
    // ASSERT ends the whole test at the first missing file, so the tables after it are not tried.
    // The EXPECT checks below let the loop go on to the next table.
    ASSERT_TRUE(fs::exists(path)) << path;
    std::size_t rows = 0;
    // If reading throws, rows keeps its 0 and the next check fails as well. A file holding an
    // empty array does not throw here, so the row count is what catches it.
    EXPECT_NO_THROW(rows = t.read(readText(path), "JsonData/" + t.name));
    EXPECT_GT(rows, 0u);
  }
}

// Compares sets of file names in both directions, so a stray file in the folder fails the test
// just as a missing one does.
TEST(ShippedTables, NoFileOutsideTheLoadedSet) {
  std::set<std::string> expected;
  for (const ShippedTable& t : shippedTables()) expected.insert(t.name + ".json");
  std::set<std::string> shipped;
  // The iterator does not descend into subfolders, but it does return them as entries, so a
  // subfolder would also count as an unexpected name.
  for (const auto& entry : fs::directory_iterator(tableFolder())) shipped.insert(entry.path().filename());
  EXPECT_EQ(shipped, expected);
  // Guards the list itself: a name entered twice collapses in the set, and an entry dropped
  // together with its file would otherwise still leave the two sets equal.
  EXPECT_EQ(expected.size(), 40u);
}

}  // namespace
