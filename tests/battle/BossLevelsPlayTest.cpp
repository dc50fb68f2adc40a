// The shipped boss levels fought by the game playing itself, on the shipped assets and wired as the program
// is: a new player's lone cannon wins each, and each line shows its boss skills at work.
#include <gtest/gtest.h>

#include <string>

#include "app/AutoPlay.h"
#include "battle/flow/GameCtrl.h"
#include "data/player/PlayerMgr.h"
#include "engine/core/Log.h"
#include "support/GameHarness.h"

namespace {

struct BossLevelCase {
  int level;
  int skills;
  // At least one of each, where set: the skills of the level did their part.
  bool absorbed, slowed, shotDown, stones, bombs, blockErases, recovered;
};

class BossLevelsPlayTest : public ::testing::TestWithParam<BossLevelCase> {};

TEST_P(BossLevelsPlayTest, ALoneCannonWinsAndTheBossSkillsAct) {
  const BossLevelCase& c = GetParam();
  engine::Log::setConsoleOutput(false);
  testsupport::GameHarness game;  // a new player, on level 1
  // The guide hands out the first cannon on level 2; a player who got this far owns it.
  game.players().player().ballDecks.set(BallType::general, 1);
  game.quit();
  game.restart();
  game.players().player().pveLv = c.level;
  std::string line;
  AutoPlay play(game.engine(), 1, [&line](const std::string& l) { line = l; });
  GameCtrl::Instance()->Init(c.level);  // the map change, as the level-end road makes it
  ASSERT_TRUE(game.harness().runUntil([&] { return play.Finished(); },
                                      static_cast<float>(AutoPlay::kMaxLevelFrames) / 60.f + 60.f));
  ASSERT_EQ(play.Levels().size(), 1u);
  const AutoPlay::Level& level = play.Levels()[0];
  EXPECT_EQ(level.level, c.level);
  EXPECT_EQ(level.result, "win") << line;
  ASSERT_TRUE(level.boss.has_value()) << line;
  const BossLevelCounts& boss = *level.boss;
  EXPECT_EQ(boss.skills, c.skills) << line;
  EXPECT_EQ(boss.absorbed > 0, c.absorbed) << line;
  EXPECT_EQ(boss.slowed > 0, c.slowed) << line;
  EXPECT_EQ(boss.shotDown > 0, c.shotDown) << line;
  EXPECT_EQ(boss.stones > 0, c.stones) << line;
  EXPECT_EQ(boss.bombs > 0, c.bombs) << line;
  EXPECT_EQ(boss.blockErases > 0, c.blockErases) << line;
  EXPECT_EQ(boss.recovered > 0, c.recovered) << line;
  // The boss fields come last but for the upgrades the autoplay bought.
  const std::string fields = " " + boss.Fields() + " upgrades=";
  EXPECT_NE(line.find(fields), std::string::npos) << line;
}

// Map 4: shield and slow zones; map 8: stones, turrets, recovery; map 12: blockers, bombs, defence ring.
INSTANTIATE_TEST_SUITE_P(ShippedBosses, BossLevelsPlayTest,
                         ::testing::Values(BossLevelCase{4, 2, true, true, false, false, false, false, false},
                                           BossLevelCase{8, 3, true, false, true, true, false, false, true},
                                           BossLevelCase{12, 3, true, false, false, false, true, true,
                                                         false}),
                         [](const ::testing::TestParamInfo<BossLevelCase>& param) {
                           return "Map" + std::to_string(param.param.level);
                         });

}  // namespace
