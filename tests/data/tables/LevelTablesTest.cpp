/*
 * Exercises the level table manager on small tables written by each test. A test replaces the
 * table files, then loads a fresh MapMgr, because a loaded manager keeps the rows it has read. The
 * checks cover the lookup by level number with its wrap-around, the counts and lists built over a
 * range of levels, and the activity level, which has its own table. Misses are checked through the
 * returned null and the logged text.
 */
#include <gtest/gtest.h>

#include "data/TableFixture.h"
#include "data/tables/MapMgr.h"

namespace {

using tablefixture::Json;

class MapMgrTest : public tablefixture::TablesTest {
 protected:
  // Ids 1..count; boss levels at `bosses`.
  void LevelsOneTo(int count, std::vector<int> bosses = {}) {
    std::vector<Json> rows;
    for (int id = 1; id <= count; ++id) {
      // Boss rows get mapType 2 and the rest 1; skillType 0 keeps these levels free of a skill.
      bool boss = std::find(bosses.begin(), bosses.end(), id) != bosses.end();
      rows.push_back({{"id", id}, {"mapType", boss ? 2 : 1}, {"skillType", 0}});
    }
    Replace(files().map, rows);
  }
};

TEST_F(MapMgrTest, LevelNumbersWrapAroundTheTable) {
  LevelsOneTo(50);
  auto maps = Load<MapMgr>();
  struct Case {
    int level;
    int expectedId;
  };
  // Levels past the end start over: 123 is two rounds of 50 plus 23. Level 0 lands on the last
  // row, 50.
  for (Case c : {Case{1, 1}, Case{50, 50}, Case{51, 1}, Case{100, 50}, Case{0, 50}, Case{123, 23}}) {
    auto map = maps->GetMapById(c.level);
    ASSERT_NE(map, nullptr) << c.level;
    EXPECT_EQ(map->id, c.expectedId) << c.level;
  }
  EXPECT_EQ(maps->GetMaxId(), 50);
  EXPECT_EQ(maps->GetMinId(), 1);
}

TEST_F(MapMgrTest, NegativeLevelMissesAndLogs) {
  LevelsOneTo(50);
  auto maps = Load<MapMgr>();
  EXPECT_EQ(maps->GetMapById(-1), nullptr);
  EXPECT_TRUE(Logged("没有-1id"));
}

TEST_F(MapMgrTest, DuplicatedIdReturnsTheFirstRow) {
  // Both rows have id 1 and differ by prefabName, which shows which of them was found.
  Replace(files().map, {{{"id", 1}, {"prefabName", "first"}}, {{"id", 1}, {"prefabName", "second"}}});
  EXPECT_EQ(Load<MapMgr>()->GetMapById(1)->prefabName, "first");
}

TEST_F(MapMgrTest, PassedBossesCountThroughWrappedLevels) {
  LevelsOneTo(50, {10, 20});
  auto maps = Load<MapMgr>();
  EXPECT_EQ(maps->GetPassBossCount(1), 0);
  EXPECT_EQ(maps->GetPassBossCount(11), 1);
  // Levels 1 to 60 lie behind the player. Bosses stand at 10, 20 and 60, the last being row 10 of
  // the second round; level 70 is still ahead.
  EXPECT_EQ(maps->GetPassBossCount(61), 3);
}

TEST_F(MapMgrTest, RebirthCoefficientIsTheLastQualifyingRowInFileOrder) {
  LevelsOneTo(3);
  Replace(files().bornDifficultyConfig, {{{"bornNum", 0}, {"coefficient", 1.0}},
                                         {{"bornNum", 2}, {"coefficient", 1.5}},
                                         {{"bornNum", 1}, {"coefficient", 1.2}}});
  auto maps = Load<MapMgr>();
  // For 2 rebirths each row qualifies, and the last in the file wins: 1.2 from bornNum 1, not 1.5
  // from the closer match.
  EXPECT_FLOAT_EQ(maps->GetBornDifficultyCoe(2), 1.2f);
  EXPECT_FLOAT_EQ(maps->GetBornDifficultyCoe(0), 1.0f);
  // No row qualifies for 1 rebirth when the table starts at 3, so the coefficient falls back to
  // 1.0.
  Replace(files().bornDifficultyConfig, {{{"bornNum", 3}, {"coefficient", 2.0}}});
  EXPECT_FLOAT_EQ(Load<MapMgr>()->GetBornDifficultyCoe(1), 1.0f);
}

TEST_F(MapMgrTest, SkillsUpToALevelComeOnceWithoutNone) {
  Replace(files().map, {{{"id", 1}, {"skillType", 3}},
                        {{"id", 2}, {"skillType", 0}},
                        {{"id", 3}, {"skillType", 3}},
                        {{"id", 4}, {"skillType", 5}},
                        {{"id", 5}, {"skillType", 7}}});
  auto maps = Load<MapMgr>();
  // Rows 1 to 4 hold 3, 0, 3 and 5: the 0 and the repeated 3 are left out, and row 5 is past the
  // limit.
  EXPECT_EQ(maps->GetAllSkillByLv(4), (std::vector<SkillType>{SkillType(3), SkillType(5)}));
  // The overload adds to the caller's list. The 5 already there keeps its place and is not added
  // again, so 3 and 7 follow it.
  std::vector<SkillType> list{SkillType(5)};
  maps->GetAllSkillByLv(5, list);
  EXPECT_EQ(list, (std::vector<SkillType>{SkillType(5), SkillType(3), SkillType(7)}));
  EXPECT_EQ(maps->GetMapBySkillType(SkillType(3))->id, 1);
  EXPECT_EQ(maps->GetMapBySkillType(SkillType(9)), nullptr);
}

TEST_F(MapMgrTest, ActivityLevelStartsAtRowZeroAndAMissKeepsIt) {
  LevelsOneTo(3);
  Replace(files().activityMap, {{{"id", 7}}, {{"id", 8}}});
  auto maps = Load<MapMgr>();
  EXPECT_EQ(maps->m_activityMap->id, 7);
  maps->SetCurrentActivityMap(8);
  EXPECT_EQ(maps->m_activityMap->id, 8);
  // An unknown id is logged and the current level stays at 8, so callers are not left with a null
  // level.
  maps->SetCurrentActivityMap(99);
  EXPECT_EQ(maps->m_activityMap->id, 8);
  EXPECT_TRUE(Logged("活动地图没有99"));
  EXPECT_EQ(maps->GetActivityMapById(99), nullptr);
}

TEST_F(MapMgrTest, EmptyActivityTableLogsAndLeavesNoActivityLevel) {
  LevelsOneTo(3);
  // An empty array and an empty file log different texts, so both are tried. Either way the
  // activity level is null, and here the main level table still loads its 3 rows.
  ReplaceText(files().activityMap, "[]");
  auto maps = Load<MapMgr>();
  EXPECT_EQ(maps->m_activityMap, nullptr);
  EXPECT_TRUE(Logged("JsonData/ActivityMap 读取有误"));
  EXPECT_EQ(maps->AllMaps().size(), 3u);

  ReplaceText(files().activityMap, "");
  maps = Load<MapMgr>();
  EXPECT_TRUE(Logged("读取JsonData/ActivityMap有误"));
  EXPECT_EQ(maps->m_activityMap, nullptr);
}

}  // namespace
