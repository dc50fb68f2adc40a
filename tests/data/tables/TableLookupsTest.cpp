// Lookups of the cannon, skill, prop, power, shop, quest, leaderboard, skin, activity and settings tables.
#include <gtest/gtest.h>

#include "data/TableFixture.h"
#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/AirVehicleMgr.h"
#include "data/tables/BallMgr.h"
#include "data/tables/BossSkillMgr.h"
#include "data/tables/GuideMgr.h"
#include "data/tables/IAPProductMgr.h"
#include "data/tables/NotificationInfoMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "data/tables/PropConfigMgr.h"
#include "data/tables/QuestConfigTaskMgr.h"
#include "data/tables/RandomNameInfoMgr.h"
#include "data/tables/RankingConfigMgr.h"
#include "data/tables/ShopGoodsMgr.h"
#include "data/tables/SkillMgr.h"
#include "data/tables/SkinConfigMgr.h"

namespace {

using tablefixture::Json;

// A test puts its rows in place with Replace and only then calls Load, since the manager reads its
// table at that point. Rows may name just the fields that matter to the test; tables that are not
// replaced keep the fixture's content.
class LookupsTest : public tablefixture::TablesTest {};

// Makes one row per level from 1 up to and including levels, all of the same kind. Zero levels
// give no rows.
std::vector<Json> KindLevels(int kind, int levels) {
  std::vector<Json> rows;
  for (int lv = 1; lv <= levels; ++lv) rows.push_back({{"type", kind}, {"lv", lv}});
  return rows;
}

// The rows of kinds 5 and 1 are interleaved on purpose. The kinds come out as 5, 1, 2, by first
// appearance and not by number, and the level 2 row of kind 5 is still found although a row of
// kind 1 lies between.
TEST_F(LookupsTest, CannonOrderFollowsFirstAppearanceAndKindsKeepFileOrder) {
  Replace(files().ballCount, {{{"type", 5}, {"lv", 1}},
                              {{"type", 1}, {"lv", 1}},
                              {{"type", 5}, {"lv", 2}},
                              {{"type", 1}, {"lv", 2}},
                              {{"type", 2}, {"lv", 1}}});
  auto balls = Load<BallMgr>();
  ASSERT_EQ(balls->GetAllBallTypeCount(), 3);
  EXPECT_EQ(balls->Balls()[0]->type, BallType(5));
  EXPECT_EQ(balls->Balls()[1]->type, BallType(1));
  EXPECT_EQ(balls->Balls()[2]->type, BallType(2));
  EXPECT_EQ(balls->GetBallMaxLv(BallType(5)), 2);
  EXPECT_EQ(balls->GetBallByLv(BallType(5), 2)->lv, 2);
  // The two helpers must come from different rows of their table, which is why that table needs at
  // least two.
  EXPECT_NE(balls->m_ballAuto, balls->m_ballMagnetic);
}

// A level is the top one when exactly one row lies at or above it. With levels 1 to 10, level 10
// has one such row, level 9 has two and level 11 has none, so a level past the end is not the top.
// A kind without rows has a maximum of 0 and no row for any level.
TEST_F(LookupsTest, TopCannonLevelCountsRowsAtOrAbove) {
  Replace(files().ballCount, KindLevels(1, 10));
  auto balls = Load<BallMgr>();
  EXPECT_TRUE(balls->IsMaxBallLv(BallType(1), 10));
  EXPECT_FALSE(balls->IsMaxBallLv(BallType(1), 9));
  EXPECT_FALSE(balls->IsMaxBallLv(BallType(1), 11));
  EXPECT_EQ(balls->GetBallMaxLv(BallType(1)), 10);
  EXPECT_EQ(balls->GetBallByLv(BallType(1), 11), nullptr);
  EXPECT_EQ(balls->GetBallMaxLv(BallType(7)), 0);
  EXPECT_EQ(balls->GetBallByLv(BallType(7), 1), nullptr);
}

// Both rows lie at or above level 1, so the count is two and the level does not pass as the top.
// The lookup takes "a", the row that comes first in the file.
TEST_F(LookupsTest, DuplicatedCannonLevelFindsTheFirstAndIsNeverTop) {
  Replace(files().ballCount,
          {{{"type", 1}, {"lv", 1}, {"icon", "a"}}, {{"type", 1}, {"lv", 1}, {"icon", "b"}}});
  auto balls = Load<BallMgr>();
  EXPECT_EQ(balls->GetBallByLv(BallType(1), 1)->icon, "a");
  EXPECT_FALSE(balls->IsMaxBallLv(BallType(1), 1));
}

// Type 1 is in both the normal and the store table. The lookup stops at the normal row, so it
// returns id 11 and not 99, and the list of all skills names the type once, at its first place.
TEST_F(LookupsTest, SkillsSearchNormalThenNewBornThenStore) {
  Replace(files().skillConfig, {{{"type", 1}, {"lv", 1}, {"id", 11}}, {{"type", 2}, {"lv", 1}, {"id", 21}}});
  Replace(files().newBornSkillConfig, {{{"type", 8}, {"lv", 1}, {"id", 81}, {"unlockMapId", 13}},
                                       {{"type", 9}, {"lv", 1}, {"id", 91}, {"unlockMapId", 20}}});
  Replace(files().iAPSkillConfig,
          {{{"type", 1}, {"lv", 1}, {"id", 99}}, {{"type", 11}, {"lv", 1}, {"id", 111}}});
  auto skills = Load<SkillMgr>();
  EXPECT_EQ(skills->GetSkillConfig(SkillType(1), 1)->id, 11);
  EXPECT_EQ(skills->GetSkillConfig(SkillType(8), 1)->id, 81);
  EXPECT_EQ(skills->GetSkillConfig(SkillType(11), 1)->id, 111);
  EXPECT_EQ(skills->GetSkillConfig(SkillType(11), 2), nullptr);
  EXPECT_EQ(skills->GetAllSkill(),
            (std::vector<SkillType>{SkillType(1), SkillType(2), SkillType(8), SkillType(9), SkillType(11)}));
  EXPECT_TRUE(skills->IsNewBornSkill(SkillType(8)));
  // Membership in the store table is judged separately from the lookup order, so type 1 counts as
  // a store skill although its row is served from the normal table.
  EXPECT_TRUE(skills->IsIAPSkill(SkillType(1)));
  // Level 0 unlocks nothing, even though the normal skills here are given no unlock map. Level 13
  // returns just the new-born skill whose unlockMapId is 13, and not the one set to 20.
  EXPECT_TRUE(skills->GetUnLockSkillByLv(0).empty());
  EXPECT_EQ(skills->GetUnLockSkillByLv(13), (std::vector<SkillType>{SkillType(8)}));
  EXPECT_TRUE(skills->IsMaxLv(SkillType(1), 1));
}

// The id can be given as text or as a number. The text has to be a number as a whole: "1x" finds
// nothing instead of being read as 1.
TEST_F(LookupsTest, BossSkillMissLogsTheId) {
  auto bosses = Load<BossSkillMgr>();
  EXPECT_NE(bosses->GetConfig("1"), nullptr);
  EXPECT_EQ(bosses->GetConfig(777), nullptr);
  EXPECT_TRUE(Logged("boss没有777技能"));
  EXPECT_EQ(bosses->GetConfig("1x"), nullptr);
}

// Before the player's levels are loaded, a power line stands at its first row. The top level is
// the number of rows, compared with "at or above", so 25 counts as the top of 20 rows, unlike the
// cannons, where a level past the end does not.
TEST_F(LookupsTest, PowerLinesStartAtTheirFirstRowAndTopLevelIsTheRowCount) {
  std::vector<Json> rows;
  for (int lv = 1; lv <= 20; ++lv) rows.push_back({{"type", 2}, {"lv", lv}, {"num", lv * 0.1}});
  Replace(files().powerInfo, rows);
  auto powers = Load<PowerInfoMgr>();
  EXPECT_EQ(powers->GetPower(PowerType(2))->lv, 1);
  EXPECT_TRUE(powers->IsMaxPowerLv(PowerType(2), 20));
  EXPECT_TRUE(powers->IsMaxPowerLv(PowerType(2), 25));
  EXPECT_FALSE(powers->IsMaxPowerLv(PowerType(2), 19));
  // Takes the level reached for each power type and moves the line to that row, here from 1 to 7.
  powers->LoadPlayerPower({{PowerType(2), 7}});
  EXPECT_EQ(powers->GetPower(PowerType(2))->lv, 7);
  // The second argument is the level to move to, not the number of levels to add.
  powers->PowerUpgrade(PowerType(2), 8);
  EXPECT_EQ(powers->GetPower(PowerType(2))->lv, 8);
}

// The two rows use different currencies, so the recorded one shows which row was consulted. It is
// CoinType 0, that of the level 1 row, although the upgrade leads to level 2.
TEST_F(LookupsTest, PowerBadgeJudgesTheNextPriceInTheCurrentRowsCurrency) {
  Replace(files().powerInfo, {{{"type", 1}, {"lv", 1}, {"coinType", 0}, {"price", "10"}},
                              {{"type", 1}, {"lv", 2}, {"coinType", 1}, {"price", "50"}}});
  auto powers = Load<PowerInfoMgr>();
  std::vector<CoinType> askedIn;
  // Records the currency and always agrees, so a false answer below can't come from the price.
  auto affordable = [&](CoinType coin, const Foundation::Long2&) {
    askedIn.push_back(coin);
    return true;
  };
  // With true as the first argument the answer is no before the callback is reached. The list
  // checked below holds a single entry, and that one comes from the second call.
  EXPECT_FALSE(powers->IsHaveUpPower(true, affordable));
  EXPECT_TRUE(powers->IsHaveUpPower(false, affordable));
  EXPECT_EQ(askedIn, (std::vector<CoinType>{CoinType(0)}));
  // Level 2 is the last row, so there is no next upgrade to offer and the badge stays off even
  // though the callback would agree.
  powers->PowerUpgrade(PowerType(1), 2);
  EXPECT_FALSE(powers->IsHaveUpPower(false, affordable));
}

// Row order matters here. The first row becomes the remove-ads entry by its position, whatever its
// id, so the id 12 it shares with the third row does not make it the gun unlock. The third row
// gets that place, as its purchaseId of 5 shows.
TEST_F(LookupsTest, ShopGoodsFileByPositionThenByIdThenByKind) {
  Replace(files().shopGoodsConfig, {{{"id", 12}, {"type", 3}},
                                    {{"id", 2}, {"type", 4}},
                                    {{"id", 12}, {"type", 0}, {"purchaseId", 5}},
                                    {{"id", 13}, {"type", 0}},
                                    {{"id", 20}, {"type", 2}},
                                    {{"id", 32}, {"type", 1}, {"buyWay", 4}},
                                    {{"id", 10}, {"type", 1}, {"buyWay", 3}},
                                    {{"id", 30}, {"type", 6}, {"buyWay", 4}},
                                    {{"id", 40}, {"type", 7}, {"buyWay", 3}},
                                    {{"id", 24}, {"type", 2}, {"buyWay", 2}},
                                    {{"id", 60}, {"type", 8}}});
  auto shop = Load<ShopGoodsMgr>();
  EXPECT_EQ(shop->RemoveAllAdsConfig()->type, 3);
  EXPECT_EQ(shop->UnlockGunConfig()->purchaseId, 5);
  EXPECT_EQ(shop->UnlockMaxGunConfig()->id, 13);
  EXPECT_EQ(shop->CoinsConfig_diamond().size(), 2u);
  ASSERT_EQ(shop->CoinsConfig_skin().size(), 2u);
  EXPECT_EQ(shop->CoinsConfig_skin()[0]->id, 32);
  ASSERT_EQ(shop->CoinsConfig_money().size(), 1u);
  EXPECT_EQ(shop->CoinsConfig_boom().size(), 1u);
  EXPECT_TRUE(shop->CoinsConfig().empty());
  EXPECT_EQ(shop->GetWatchAdsGoodsConfig(GoodsType::Diamond), nullptr);
  // The plain id lookup ignores that filing: it returns the first row with id 12, which is the
  // remove-ads one. Row 60 can be found in the same way.
  EXPECT_EQ(shop->GetGoodsConfig(12)->type, 3);
  EXPECT_EQ(shop->GetGoodsConfigByPurchaseId(5)->id, 12);
  EXPECT_EQ(shop->GetGoodsConfig(60)->type, 8);
}

// Two files are missing and the third has a row without its required fields. Each manager ends up
// empty, with its own message in the log, and loading does not throw.
TEST_F(LookupsTest, GuardedTablesLogTheirOwnTextAndKeepWhatTheyHad) {
  Remove(files().shopGoodsConfig);
  Remove(files().rankingConfig);
  ReplaceText(files().airVehicleConfig, "[{\"id\": 1}]");
  auto shop = Load<ShopGoodsMgr>();
  auto ranking = Load<RankingConfigMgr>();
  auto vehicles = Load<AirVehicleMgr>();
  EXPECT_TRUE(shop->configList.empty());
  EXPECT_TRUE(ranking->RankingConfigs().empty());
  EXPECT_EQ(vehicles->MaxConfigCount(), 0);
  EXPECT_TRUE(Logged("读取配置文件：" + files().shopGoodsConfig + "错误："));
  EXPECT_TRUE(Logged("读取配置文件：" + files().rankingConfig + "错误："));
  EXPECT_TRUE(Logged("读取配置文件：" + files().airVehicleConfig + " 错误："));
  // With no bands at all there is no last band to fall back on, so the result is null and the
  // level asked for is logged.
  EXPECT_EQ(ranking->GetRankingConfigByLv(3), nullptr);
  EXPECT_TRUE(Logged("没有等级3的配置"));
}

// Product ids are compared with case, so "abc" does not find "ABC". The US price is the shown text
// without its dollar sign, "$0.99" giving "0.99". Text without the sign gives no value, just as an
// unknown product does.
TEST_F(LookupsTest, ProductsMatchExactlyAndShowTheirUsPrice) {
  Replace(files().IAPProductConfig, {{{"id", 1}, {"productId", "ABC"}, {"showMoney", "$0.99"}},
                                     {{"id", 2}, {"productId", "plain"}, {"showMoney", "0.99"}}});
  auto products = Load<IAPProductMgr>();
  EXPECT_EQ(products->GetProductConfig("abc"), nullptr);
  EXPECT_EQ(products->GetProductConfig("ABC")->id, 1);
  EXPECT_EQ(products->GetProductUSPrice("ABC"), "0.99");
  EXPECT_EQ(products->GetProductUSPrice("plain"), std::nullopt);
  EXPECT_EQ(products->GetProductUSPrice("none"), std::nullopt);
  EXPECT_EQ(products->GetProductConfigById(2)->productId, "plain");
}

// The rows are cut to the requested number first and sorted by quest type afterwards. Asking for 3
// takes ids 1, 2 and 3 and orders them 2, 3, 1, so row 4 is left out although its type is the
// highest. A count of -1 means all rows, and 0 or more than the table holds gives an empty list.
TEST_F(LookupsTest, DailyTasksTakeTheFirstRowsSortedByTypeDescending) {
  Replace(files().dailyQuestConfig, {{{"id", 1}, {"questType", 1}},
                                     {{"id", 2}, {"questType", 4}},
                                     {{"id", 3}, {"questType", 2}},
                                     {{"id", 4}, {"questType", 4}}});
  auto quests = Load<QuestConfigTaskMgr>();
  auto ids = [](const auto& list) {
    std::vector<int> out;
    for (const auto& row : list) out.push_back(row->id);
    return out;
  };
  // Rows 2 and 4 share type 4 and keep their file order, so the sort has to be stable.
  EXPECT_EQ(ids(quests->GetDailyTaskList(-1)), (std::vector<int>{2, 4, 3, 1}));
  EXPECT_EQ(ids(quests->GetDailyTaskList(3)), (std::vector<int>{2, 3, 1}));
  EXPECT_TRUE(quests->GetDailyTaskList(5).empty());
  EXPECT_TRUE(quests->GetDailyTaskList(0).empty());
}

// The starting list holds the first row of each quest type, higher types first, hence id 2 and
// then id 1. The later rows of type 8 are reached only by stepping through the chain.
TEST_F(LookupsTest, AchievementChainsStepToTheFirstLaterTargetInFileOrder) {
  Replace(files().achievementQuestConfig, {{{"id", 1}, {"questType", 8}, {"questNum", 10}},
                                           {{"id", 2}, {"questType", 9}, {"questNum", 1}},
                                           {{"id", 3}, {"questType", 8}, {"questNum", 100}},
                                           {{"id", 4}, {"questType", 8}, {"questNum", 50}}});
  auto quests = Load<QuestConfigTaskMgr>();
  auto first = quests->GetAchievementTaskList(1);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->id, 2);
  EXPECT_EQ(first[1]->id, 1);
  // From target 10 the step goes to id 3 with 100, because it comes before id 4 in the file,
  // although 50 would be nearer. From id 4 the search also finds id 3, which lies earlier in the
  // file, so it does not start at the current row.
  EXPECT_EQ(quests->GetRefthAchConfig(quests->GetAchConfigById(1))->id, 3);
  EXPECT_EQ(quests->GetRefthAchConfig(quests->GetAchConfigById(4))->id, 3);
  // Nothing in the chain is above 100, so the chain ends with null. A null row is accepted and
  // gives null too.
  EXPECT_EQ(quests->GetRefthAchConfig(quests->GetAchConfigById(3)), nullptr);
  EXPECT_EQ(quests->GetRefthAchConfig(nullptr), nullptr);
}

// Both ends of a band belong to it, so level 5 is still in the first one. Level 5.5 falls in the
// gap between 5 and 6 and 1000 lies beyond both bands; each gets the last band.
TEST_F(LookupsTest, RankingBandOfALevelFallsBackToTheLastBand) {
  Replace(files().rankingConfig, {{{"id", 1}, {"downSection", 1}, {"upSection", 5}},
                                  {{"id", 2}, {"downSection", 6}, {"upSection", 10}}});
  auto ranking = Load<RankingConfigMgr>();
  EXPECT_EQ(ranking->GetRankingConfigByLv(5)->id, 1);
  EXPECT_EQ(ranking->GetRankingConfigByLv(5.5f)->id, 2);
  EXPECT_EQ(ranking->GetRankingConfigByLv(1000)->id, 2);
}

// count is the number of bots drawn for a band, so there are two draws from 10 to 20 and one from
// 100. An upSection of 0 means no upper limit, and the draw then goes up to the largest int.
TEST_F(LookupsTest, BotScoresAreDrawnWithinTheirBandOrOpenUpwards) {
  Replace(files().rankingConfig, {{{"id", 1}, {"downSection", 10}, {"upSection", 20}, {"count", 2}},
                                  {{"id", 2}, {"downSection", 100}, {"upSection", 0}, {"count", 1}}});
  auto ranking = Load<RankingConfigMgr>();
  std::vector<std::pair<int, int>> ranges;
  TableRandom::Set([&](int min, int max) {
    ranges.emplace_back(min, max);
    // The upper bound of a draw is exclusive, so max - 1 is the highest value a real draw could
    // give: 19 for the band from 10 to 20.
    return max - 1;
  });
  int drawn = 0;
  // The name source is called once per bot, and the counter marks the calls. The third bot
  // carrying index 2 shows that names are handed out in drawing order.
  auto bots = ranking->GetRankingListName([&] { return PlayerNameCountry{drawn++, CountryName(0), "bot"}; });
  ASSERT_EQ(bots.size(), 3u);
  EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{10, 20}, {10, 20}, {100, 2147483647}}));
  EXPECT_EQ(bots[0].num, 19.0f);
  EXPECT_EQ(bots[2].name.index, 2);
}

// Each entry is a prop id with its state. One idle, affordable prop is enough, unless a prop of
// the same type is in use.
TEST_F(LookupsTest, PropBadgeWantsAnAffordableIdlePropWhoseTypeIsNotRunning) {
  Replace(files().propConfig, {{{"id", 1}, {"type", 1}, {"price", "10"}},
                               {{"id", 2}, {"type", 1}, {"price", "10"}},
                               {{"id", 3}, {"type", 2}, {"price", "500"}}});
  auto props = Load<PropConfigMgr>();
  auto upTo100 = [](const Foundation::Long2& price) { return price <= Foundation::Long2(100); };
  using Entry = PropConfigMgr::PropEntry;
  EXPECT_TRUE(props->IsHaveUseProp({{1, PropUseState::None}}, upTo100));
  // Props 1 and 2 have different ids but both are of type 1, so the running prop 2 blocks the idle
  // prop 1.
  EXPECT_FALSE(props->IsHaveUseProp({{1, PropUseState::None}, {2, PropUseState::Using}}, upTo100));
  // Prop 3 costs 500, which is over the limit of 100, and id 99 has no row. An unknown id is
  // passed over without an error.
  EXPECT_FALSE(props->IsHaveUseProp({{3, PropUseState::None}, {99, PropUseState::None}}, upTo100));
  EXPECT_FALSE(props->IsHaveUseProp(std::vector<Entry>{}, upTo100));
  EXPECT_EQ(props->GetPropConfigByType(PropType(1))->id, 1);
}

// This test reads the names from the fixture's own table, so it compares with the loaded rows
// instead of fixed texts. Countries 0 and 13 both read the English column.
TEST_F(LookupsTest, BotNamesReadTheCountrysColumnAndDistinctRows) {
  auto names = Load<RandomNameInfoMgr>();
  const auto& row0 = *names->allNames[0];
  EXPECT_EQ(names->GetRandomName(0, CountryName(13)), row0.EnglishName);
  EXPECT_EQ(names->GetRandomName(0, CountryName(12)), row0.KoreanName);
  EXPECT_EQ(names->GetRandomName(0, CountryName(0)), row0.EnglishName);
  std::vector<int> draws{0, 0, 0, 1, 3};  // row 0, country 0, row 0 again (redrawn), row 1, country 3
  std::size_t next = 0;
  // Replays the list in order and wraps round at its end, so an additional draw would still get a
  // value instead of reading past the vector.
  TableRandom::Set([&](int, int) { return draws[next++ % draws.size()]; });
  auto drawn = names->GetRandomNames(2, false);
  ASSERT_EQ(drawn.size(), 2u);
  // The repeated row 0 is thrown away without a new country being drawn for it, so the second name
  // takes row 1 and country 3.
  EXPECT_EQ(drawn[1].index, 1);
  EXPECT_EQ(drawn[1].playerName, names->allNames[1]->RussianName);
}

// Two UI rows share id 0 and the first one stays. Skin number 5 is in both the UI and the ball
// table, and the search looks at the UI table first.
TEST_F(LookupsTest, SkinsKeepTheFirstRowOfAnIdAndFindSkinNumbersUiFirst) {
  Replace(files().uISkinConfig, {{{"id", 0}, {"skinId", 5}, {"icon", "first"}}, {{"id", 0}, {"skinId", 6}}});
  Replace(files().ballSkinConfig,
          {{{"id", 3}, {"skinId", 5}, {"ballType", 2}}, {{"id", 0}, {"skinId", 7}, {"ballType", 1}}});
  auto skins = Load<SkinConfigMgr>();
  EXPECT_EQ(skins->GetUISkinConfigById(0)->icon, "first");
  // The family is an output of the lookup. It starts as AutoBall, a value none of these searches
  // should leave behind, so each check shows that it was written.
  UISkinToggle family = UISkinToggle::AutoBall;
  EXPECT_EQ(skins->GetSkinConfigBySkinId(5, family)->id, 0);
  EXPECT_EQ(family, UISkinToggle::UI);
  EXPECT_EQ(skins->GetSkinConfigBySkinId(7, family)->id, 0);
  EXPECT_EQ(family, UISkinToggle::Ball);
  // A miss also writes the family and sets it to UI, so callers must test the returned row before
  // they use the family.
  EXPECT_EQ(skins->GetSkinConfigBySkinId(404, family), nullptr);
  EXPECT_EQ(family, UISkinToggle::UI);
  // A ball skin needs both its type and its id to match. A row with id 3 exists, but it belongs to
  // ball type 2, so this is a miss, logged with the type's name and the id.
  EXPECT_EQ(skins->GetBallSkinConfigByTypeId(BallType::general, 3), nullptr);
  EXPECT_TRUE(Logged("BallSkinConfig没有general-3"));
  EXPECT_EQ(skins->GetUISkinConfigById(9), nullptr);
  EXPECT_TRUE(Logged("UISkinConfig没有9"));
}

// A step applies from its kill count onwards, so 4 kills are still in step 1 and 5 kills are in
// step 2. An activity without rows has no step and gives null.
TEST_F(LookupsTest, ActivityStepsAndThresholdsTakeTheLastReached) {
  Replace(files().activityParaConfig, {{{"id", 1}, {"activityId", 1}, {"killCount", 0}},
                                       {{"id", 2}, {"activityId", 1}, {"killCount", 5}},
                                       {{"id", 3}, {"activityId", 1}, {"killCount", 10}}});
  Replace(files().activityRewardConfig, {{{"id", 1}, {"activityId", 1}, {"progress", 100}},
                                         {{"id", 2}, {"activityId", 1}, {"progress", 300}},
                                         {{"id", 3}, {"activityId", 1}, {"progress", 600}}});
  auto activities = Load<ActivityConfigMgr>();
  struct StepCase {
    int kills, stepId;
  };
  // The first element has to name StepCase so that the list's type can be deduced; the other
  // elements may then be plain braces.
  for (StepCase c : {StepCase{0, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {99, 3}})
    EXPECT_EQ(activities->GetActivityParaByIdKillCount(1, c.kills)->id, c.stepId) << c.kills;
  EXPECT_EQ(activities->GetActivityParaByIdKillCount(2, 5), nullptr);

  struct RewardCase {
    int progress, reached, next;
  };
  // A progress of 50 has reached nothing, shown as 0, and aims for reward 1. Exactly 300 counts as
  // reaching reward 2 and aims for 3. Past the last threshold the next reward stays at the last
  // row and is not null, so callers can't use null as a sign of completion.
  for (RewardCase c : {RewardCase{50, 0, 1}, {300, 2, 3}, {700, 3, 3}}) {
    auto reached = activities->GetRewardByIdProgress(1, c.progress);
    EXPECT_EQ(reached ? reached->id : 0, c.reached) << c.progress;
    EXPECT_EQ(activities->GetNextRewardByIdProgress(1, c.progress)->id, c.next) << c.progress;
  }
}

// The end day itself is not part of the activity: it is still open at 23:00 on the 7th and closed
// just after midnight on the 8th. A start of "-1" keeps it open regardless of the end date, here
// one long past. A date that can't be read, or an unknown id, means closed.
TEST_F(LookupsTest, ActivityOpensAtStartDayAndClosesAtEndDayMidnight) {
  Replace(files().activityConfig, {{{"id", 1}, {"startTime", "2030,3,1"}, {"endTime", "2030,3,8"}},
                                   {{"id", 2}, {"startTime", "-1"}, {"endTime", "2000,1,1"}},
                                   {{"id", 3}, {"startTime", "2030,x,1"}, {"endTime", "2030,3,8"}}});
  auto activities = Load<ActivityConfigMgr>();
  using namespace std::chrono;
  // Gives an hour of a day in March 2030 as a system clock time, counted from midnight UTC.
  auto at = [](int day, int hour) { return sys_days(year(2030) / 3 / day) + hours(hour); };
  EXPECT_FALSE(activities->IsTermActivity(1, at(1, 0) - seconds(1)));
  EXPECT_TRUE(activities->IsTermActivity(1, at(1, 0)));
  EXPECT_TRUE(activities->IsTermActivity(1, at(7, 23)));
  EXPECT_FALSE(activities->IsTermActivity(1, at(8, 0) + seconds(1)));
  EXPECT_TRUE(activities->IsTermActivity(2, at(1, 0)));
  EXPECT_FALSE(activities->IsTermActivity(3, at(3, 0)));
  EXPECT_FALSE(activities->IsTermActivity(9, at(3, 0)));
}

// A level of -1 stands for the player's own level, passed second: 15 lies in the band from 13 to
// 24 and gives 9. A given level of 5 is used as it is and gives 5. Level 500 is above both bands
// and takes the last one.
TEST_F(LookupsTest, ActivityPowerBandUsesThePlayersLevelAndFallsBackToTheLast) {
  Replace(files().activityPowerConfig, {{{"id", 1}, {"downSection", 1}, {"upSection", 12}, {"power", 5}},
                                        {{"id", 2}, {"downSection", 13}, {"upSection", 24}, {"power", 9}}});
  // In this table upSection is the smaller number, the reverse of the power bands above, so the
  // rank is drawn from 10 up to but not including 20.
  Replace(files().activityRankingConfig, {{{"killNum", 3}, {"upSection", 10}, {"downSection", 20}}});
  auto activities = Load<ActivityConfigMgr>();
  EXPECT_EQ(activities->GetPowerByLv(-1, 15), 9);
  EXPECT_EQ(activities->GetPowerByLv(5, 15), 5);
  EXPECT_EQ(activities->GetActivityPowerConfigByLv(500, 1)->id, 2);
  TableRandom::Set([](int min, int max) { return max - 1 + min * 0; });
  EXPECT_EQ(activities->GetActivityRank(3), 19);
  // No row has a kill number of 4, and -1 reports that there is no rank.
  EXPECT_EQ(activities->GetActivityRank(4), -1);
}

TEST_F(LookupsTest, SettingsLookups) {
  Replace(files().guideConfig, {{{"id", 101}}, {{"id", 102}}, {{"id", 103}}, {{"id", 201}}});
  Replace(files().notificationInfo,
          {{{"Id", 1}, {"type", 1}}, {{"Id", 2}, {"type", 2}}, {{"Id", 3}, {"type", 1}}});
  auto guide = Load<GuideMgr>();
  EXPECT_EQ(guide->GetNextGuideId(101), 102);
  // Both the last guide in the file and an id that is not in it give -1, so the result alone can't
  // tell the two apart.
  EXPECT_EQ(guide->GetNextGuideId(201), -1);
  EXPECT_EQ(guide->GetNextGuideId(150), -1);

  auto vehicles = Load<AirVehicleMgr>();
  // Valid indexes run from 0 to the count minus one; the values just outside both ends give null.
  EXPECT_EQ(vehicles->GetConfigByIndex(-1), nullptr);
  EXPECT_EQ(vehicles->GetConfigByIndex(vehicles->MaxConfigCount()), nullptr);
  EXPECT_EQ(vehicles->GetConfigById(vehicles->GetConfigByIndex(0)->id), vehicles->GetConfigByIndex(0));

  auto notes = Load<NotificationInfoMgr>();
  // Picks the last candidate of each draw. Type 1 has the rows with ids 1 and 3, so the offline
  // notification is 3, while type 2 has a single row to choose from.
  TableRandom::Set([](int, int max) { return max - 1; });
  EXPECT_EQ(notes->GetNotificationByType(NotificationType::Offline)->Id, 3);
  EXPECT_EQ(notes->GetNotificationByType(NotificationType::Timing)->Id, 2);
  EXPECT_EQ(notes->GetNotificationByType(NotificationType::None), nullptr);
}

}  // namespace
