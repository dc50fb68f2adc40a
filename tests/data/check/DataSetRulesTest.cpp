// Cross-table rules of the shipped data that the game's lookups rely on, checked in both A/B groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/RecordReader.h"
#include "data/tables/AchievementQuestConfig.h"
#include "data/tables/Ball.h"
#include "data/tables/BossSkillConfig.h"
#include "data/tables/DailyQuestConfig.h"
#include "data/tables/GuideConfig.h"
#include "data/tables/IAPProductConfig.h"
#include "data/tables/Map.h"
#include "data/tables/ShopGoodsConfig.h"
#include "data/tables/SkillConfig.h"
#include "ui/LanguageData.h"

namespace {

// A file that cannot be opened reaches the reader as empty text. The name includes any group
// prefix, for example "BTest_Map".
template <class T>
std::vector<std::shared_ptr<T>> load(const std::string& name) {
  std::filesystem::path path =
      std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets" / "JsonData" / (name + ".json");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return ReadTableText<T>(text.str(), "JsonData/" + name);
}

// "6,7" becomes {6, 7} and empty text gives an empty list. An empty piece in the middle, as in
// "6,,7", makes std::stoi throw, which fails the running test.
std::vector<int> idList(const std::string& text) {
  std::vector<int> ids;
  std::stringstream in(text);
  for (std::string piece; std::getline(in, piece, ',');) ids.push_back(std::stoi(piece));
  return ids;
}

// The parameter is the file name prefix of one A/B group: empty for the plain tables, "BTest_" for
// the others. Tables that ship once are loaded without it, so both runs see the same rows there.
class DataSetGroup : public ::testing::TestWithParam<std::string> {
 protected:
  std::string prefix() const { return GetParam(); }
};

TEST_P(DataSetGroup, MapsRunOneToNWithReachableSkillsAndBosses) {
  auto maps = load<Map>(prefix() + "Map");
  auto skills = load<SkillConfig>("SkillConfig");
  std::set<int> bossIds;
  for (const auto& boss : load<BossSkillConfig>("BossSkillConfig")) bossIds.insert(boss->skillId);
  // Stops here on a short table, since back() and front() below need at least one row.
  ASSERT_GE(maps.size(), 6u);
  EXPECT_EQ(maps.back()->mapType, MapType::boss) << "the last map runs the table-end road";
  EXPECT_NE(maps.front()->skillType, SkillType::none) << "the first guide step points at map 1's skill";
  for (std::size_t i = 0; i < maps.size(); ++i) {
    const Map& map = *maps[i];
    SCOPED_TRACE(map.id);
    // Ids follow the row position, so the row at index 2 must carry id 3. A map can then be found
    // by its number minus one.
    EXPECT_EQ(map.id, static_cast<int>(i) + 1);
    // The sum has to stay strictly below 1: 0.5 and 0.25 leave a factor of 0.25, while 0.5 and 0.5
    // would leave 0.
    EXPECT_LT(map.cutMax + map.eraseMul, 1.0f) << "the map factor must stay above 0";
    // Holds in both directions: a boss map without boss ids fails, and so does another map that
    // names some.
    EXPECT_EQ(map.mapType == MapType::boss, !map.bossSkillIds.empty());
    std::set<int> seen;
    for (int id : map.bossSkillIds.empty() ? std::vector<int>{} : idList(map.bossSkillIds)) {
      EXPECT_TRUE(bossIds.contains(id)) << id;
      // insert reports false for a value already in the set, so "6,6" fails at the second 6.
      EXPECT_TRUE(seen.insert(id).second) << "boss id named twice: " << id;
    }
    if (map.skillType != SkillType::none) {
      bool hasLevelOne = false;
      // One matching row is enough. Without a level 1 row the map would name a skill that has no
      // first level.
      for (const auto& skill : skills) hasLevelOne |= skill->type == map.skillType && skill->lv == 1;
      EXPECT_TRUE(hasLevelOne);
    }
  }
}

TEST_P(DataSetGroup, CannonKindsHaveContiguousLevelsAndGeneralComesFirst) {
  auto balls = load<Ball>(prefix() + "Ball");
  // Guards front() below, which must not be called on an empty list.
  ASSERT_FALSE(balls.empty());
  EXPECT_EQ(balls.front()->type, BallType::general);
  EXPECT_EQ(balls.front()->price, "0") << "the guide's cannon upgrade needs a free general unlock";
  // The table is scanned once for each kind, so rows of different kinds may be interleaved; just
  // the order within a kind counts.
  for (int kind = 1; kind <= 9; ++kind) {
    int expectedLv = 1;
    for (const auto& ball : balls)
      if (static_cast<int>(ball->type) == kind) {
        // The counter moves on after each row of the kind, whether or not the level matched.
        // Levels 1, 2, 3 pass, while 1, 3 fails at the second row with 2 expected.
        EXPECT_EQ(ball->lv, expectedLv++) << "kind " << kind;
        EXPECT_GT(ball->cd, 0.0f);
      }
    // The counter ends one above the number of rows found: two levels leave it at 3. A kind with
    // no rows leaves it at 1 and fails here too.
    EXPECT_GE(expectedLv, 3) << "kind " << kind << " needs at least two levels";
  }
}

TEST_P(DataSetGroup, GoodsNameRealProductsAndFixedRowsSitInPlace) {
  auto goods = load<ShopGoodsConfig>(prefix() + "ShopGoodsConfig");
  auto products = load<IAPProductConfig>(prefix() + "IAPProductConfig");
  std::set<int> productIds;
  for (const auto& product : products) productIds.insert(product->id);
  ASSERT_GE(goods.size(), 2u);
  // These two rows are fixed by position, not by id, so new goods must be added after them.
  EXPECT_EQ(goods[0]->type, static_cast<int>(GoodsType::RemoveAllAd));
  EXPECT_EQ(goods[1]->type, static_cast<int>(GoodsType::RemoveAd));
  std::set<int> ids;
  for (const auto& good : goods) {
    EXPECT_TRUE(ids.insert(good->id).second) << "duplicate goods id " << good->id;
    // purchaseId is checked just for goods bought with real purchases; for other ways of buying
    // its value is ignored here.
    if (good->buyWay == static_cast<int>(BuyWay::Purchase)) {
      EXPECT_TRUE(productIds.contains(good->purchaseId)) << "goods " << good->id;
    }
  }
  // Ids 12 and 13 must exist, but unlike the first two rows they may stand anywhere in the table.
  EXPECT_TRUE(ids.contains(12) && ids.contains(13));
}

TEST_P(DataSetGroup, GuideStepsKeepTheOrderTheirRulesNeed) {
  std::vector<int> steps;
  for (const auto& row : load<GuideConfig>("GuideConfig")) steps.push_back(row->id);
  // Comparing whole lists catches a missing, extra or moved step at once. Step 103 comes last
  // although its number is low, so sorting the table by id would break this.
  EXPECT_EQ(steps, (std::vector<int>{101, 102, 201, 202, 203, 204, 205, 301, 302, 103}));
}

// GoogleTest needs a non-empty name for each instance, and the plain group's prefix is empty, so
// the groups are called A and B.
INSTANTIATE_TEST_SUITE_P(Groups, DataSetGroup, ::testing::Values("", "BTest_"),
                         [](const auto& tested) { return tested.param.empty() ? "A" : "B"; });

// The save names these keys, so both groups must agree on them.
TEST(DataSetParity, BothGroupsShareEveryKey) {
  // Each of these helpers picks out the columns that must agree and keeps the row order, so a
  // reordered table counts as different. Columns left out, such as a ball's price, may differ
  // between the groups.
  auto mapKeys = [](const std::string& prefix) {
    std::vector<std::tuple<int, MapType, SkillType, std::string>> keys;
    for (const auto& m : load<Map>(prefix + "Map"))
      keys.emplace_back(m->id, m->mapType, m->skillType, m->bossSkillIds);
    return keys;
  };
  auto ballKeys = [](const std::string& prefix) {
    std::vector<std::pair<BallType, int>> keys;
    for (const auto& b : load<Ball>(prefix + "Ball")) keys.emplace_back(b->type, b->lv);
    return keys;
  };
  auto productKeys = [](const std::string& prefix) {
    std::vector<std::tuple<int, std::string, int>> keys;
    for (const auto& p : load<IAPProductConfig>(prefix + "IAPProductConfig"))
      keys.emplace_back(p->id, p->productId, p->productType);
    return keys;
  };
  auto goodsKeys = [](const std::string& prefix) {
    std::vector<std::tuple<int, int, int, int>> keys;
    for (const auto& g : load<ShopGoodsConfig>(prefix + "ShopGoodsConfig"))
      keys.emplace_back(g->id, g->type, g->buyWay, g->purchaseId);
    return keys;
  };
  // Takes loaded rows instead of a prefix because daily and achievement quests are different
  // record types with the same three key columns.
  auto questKeys = [](const auto& rows) {
    std::vector<std::tuple<int, int, int>> keys;
    for (const auto& q : rows) keys.emplace_back(q->id, q->questType, q->questNum);
    return keys;
  };
  EXPECT_EQ(mapKeys(""), mapKeys("BTest_"));
  EXPECT_EQ(ballKeys(""), ballKeys("BTest_"));
  EXPECT_EQ(productKeys(""), productKeys("BTest_"));
  EXPECT_EQ(goodsKeys(""), goodsKeys("BTest_"));
  EXPECT_EQ(questKeys(load<DailyQuestConfig>("DailyQuestConfig")),
            questKeys(load<DailyQuestConfig>("BTest_DailyQuestConfig")));
  EXPECT_EQ(questKeys(load<AchievementQuestConfig>("AchievementQuestConfig")),
            questKeys(load<AchievementQuestConfig>("BTest_AchievementQuestConfig")));
}

TEST(DataSetLanguage, EveryTextIdNamedByATableExistsWithNoEmptyColumn) {
  std::set<int> ids;
  for (const auto& row : load<LanguageData>("LanguageData")) {
    EXPECT_TRUE(ids.insert(row->Id).second) << "duplicate text id " << row->Id;
    // Pointers to the ten language columns let one check cover them without copying the texts. A
    // new language column has to be added here to be checked.
    for (const std::string* column :
         {&row->Chinese, &row->ChineseSimplified, &row->ChineseTraditional, &row->English, &row->Japanese,
          &row->Korean, &row->German, &row->French, &row->Portuguese, &row->Indonesian})
      EXPECT_FALSE(column->empty()) << "text " << row->Id;
  }
  // Gathers ids from the plain group's tables. An id used by several rows is simply looked up
  // again.
  std::vector<int> named;
  for (const auto& b : load<Ball>("Ball")) named.push_back(b->nameId);
  for (const auto& s : load<SkillConfig>("SkillConfig")) named.push_back(s->nameId);
  for (const auto& p : load<IAPProductConfig>("IAPProductConfig")) named.push_back(p->nameId);
  for (const auto& q : load<DailyQuestConfig>("DailyQuestConfig"))
    named.insert(named.end(), {q->questName, q->questContent});
  for (const auto& q : load<AchievementQuestConfig>("AchievementQuestConfig"))
    named.insert(named.end(), {q->questName, q->questContent});
  // These ids are listed by hand and not read from a table column, so the list has to be kept up
  // to date by hand as well.
  for (int id : {38, 42, 65, 67, 70, 74, 80, 89, 98, 150, 174, 255}) named.push_back(id);
  for (int id : named) EXPECT_TRUE(ids.contains(id)) << "missing text " << id;
}

}  // namespace
