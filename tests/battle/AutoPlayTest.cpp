// The game playing itself on the small battle set with the shipped skills, wired as the program is: the
// lines, a seeded run's hash, thirty levels whose money, level, diamonds and pieces must be what the level
// table gives, and the skills cast as the levels grant them.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "CannonFixture.h"
#include "app/AutoPlay.h"
#include "app/BattleBoot.h"

namespace battletest {
namespace {

class AutoPlayTest : public CannonFixture {
 protected:
  void SetUp() override {
    CannonFixture::SetUp();
    for (const char* skill : {"split", "split_child", "cluster", "through", "laserStar"})
      CopyShipped(std::string("Prefabs/Skills/") + skill + ".template.json");
    CopyShipped("Prefabs/Effect/fx_boom.template.json");
    CopyShipped("Spine/fx_boom.skel.json");
    for (const char* image : {"ball", "line"}) CopyShipped(std::string("Textures/Battle/") + image + ".png");
  }

  // The program's start of the battle, then `levels` levels played.
  std::vector<AutoPlay::Level> Play(int levels) {
    Boot();
    startMoney = Players().player().money;
    startDiamond = Players().player().diamond;
    startPieces = Players().player().buildPieceCount;
    // No guide page runs here: the player owns the first cannon its guide step hands out.
    Players().player().ballDecks.set(BallType::general, 1);
    Players().InitPlayerAllBall();
    BattleBoot::Start();
    // The run quits after its last line, and the quit takes the player manager down: the record is read
    // with each line.
    AutoPlay play(harness->engine(), levels, [this](const std::string& line) {
      text += line;
      const Player& p = Players().player();
      end = {p.pveLv, p.money, p.diamond, p.buildPieceCount};
    });
    EXPECT_TRUE(harness->runUntil([&] { return play.Finished(); }, 60.f * static_cast<float>(levels)));
    return play.Levels();
  }
  // FNV-1a of the lines and of the player's record at the end.
  uint64_t Hash() {
    const std::string all = text + "pveLv=" + std::to_string(end.pveLv) + " money=" + end.money.ToString() +
                            " diamond=" + end.diamond.ToString() + " pieces=" + std::to_string(end.pieces);
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : all) h = (h ^ c) * 1099511628211ull;
    return h;
  }

  struct Record {
    int pveLv = 0;
    Foundation::Long2 money;
    Foundation::Long2 diamond;
    int pieces = 0;
  };
  std::string text;
  Record end;
  Foundation::Long2 startMoney;
  Foundation::Long2 startDiamond;
  int startPieces = 0;
};

TEST_F(AutoPlayTest, EachLevelGivesOneLineOfItsFieldsInOrder) {
  const auto levels = Play(2);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].level, 1);
  EXPECT_EQ(levels[1].level, 2);
  for (const auto& l : levels) {
    EXPECT_EQ(l.result, "win");
    EXPECT_GT(l.frames, 0);
    EXPECT_GT(l.erases, 0);
  }
  EXPECT_GT(levels[1].shots, 0) << "no skill is ready on level 2: the cannon wins it";
  const std::string first = text.substr(0, text.find('\n'));
  EXPECT_EQ(first, levels[0].Line());
  EXPECT_EQ(first.rfind("level=1 frames=", 0), 0u) << first;
  EXPECT_NE(first.find(" seconds="), std::string::npos);
  EXPECT_NE(first.find(" shots="), std::string::npos);
  EXPECT_NE(first.find(" erases="), std::string::npos);
  EXPECT_NE(first.find(" coins="), std::string::npos);
  const size_t result = first.find(" result=win casts=");
  ASSERT_NE(result, std::string::npos) << first;
  // Level 1 grants the split skill, ready at once: the first fighting frame casts it.
  EXPECT_EQ(first.substr(result + 18, 6), "split:") << first;
  ASSERT_TRUE(levels[0].casts.kinds.count(SkillType::split));
  EXPECT_GE(levels[0].casts.kinds.at(SkillType::split).casts, 1);
  // The launcher's, the satellites' and the props' fields follow the casts; no page shows a prop button
  // here, so no prop starts. The visits' counts follow the upgrades.
  EXPECT_NE(first.find(" bombs_aimed="), std::string::npos) << first;
  EXPECT_NE(first.find(" satellites=0 satellite_shots=0 props=0 prop_coins=0 "), std::string::npos) << first;
  EXPECT_NE(first.find(" upgrades=0 tasks=0 shop=0"), std::string::npos) << first;
  EXPECT_TRUE(harness->quitRequested()) << "the run ends after its last line";
}

// Any change of behaviour shows here; update the value on purpose, with the reason in the commit.
TEST_F(AutoPlayTest, ASeededTenLevelRunKeepsItsHash) {
  Play(10);
  EXPECT_EQ(Hash(), 9003644072842607607ull) << text;
}

TEST_F(AutoPlayTest, ThirtyLevelsLeaveTheMoneyLevelAndPiecesTheTablesGive) {
  const auto levels = Play(30);
  ASSERT_EQ(levels.size(), 30u);
  // Four maps, erasing pays 5, map 3 gives 2 pieces, the boss map 4 (the last) 3 pieces and 50 diamonds;
  // passing the last map is a rebirth, which takes the coins back to nothing. An income prop would add its
  // share.
  Foundation::Long2 money = startMoney;
  int pieces = 0;
  int bosses = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& l = levels[i];
    ASSERT_EQ(l.level, static_cast<int>(i) + 1);
    EXPECT_EQ(l.result, "win");
    const Foundation::Long2 before = money;
    money = money + Foundation::Long2(5.0 * l.erases) + l.arsenal.propCoins;
    const int map = (l.level - 1) % 4 + 1;
    if (map == 4) money = Foundation::Long2::zero;
    EXPECT_EQ(l.coins, money - before) << l.Line();
    pieces += map == 3 ? 2 : map == 4 ? 3 : 0;
    bosses += map == 4;
  }
  EXPECT_GE(bosses, 1);
  EXPECT_EQ(end.pveLv, 31);
  EXPECT_EQ(end.money, money);
  EXPECT_EQ(end.pieces, startPieces + pieces);
  EXPECT_EQ(end.diamond, startDiamond + Foundation::Long2(50.0 * bosses));
}

// The shipped skill levels: split at 1, cluster at 3, through at 6, laserStar at 9; the last map a boss.
TEST_F(AutoPlayTest, TwelveLevelsCastEachSkillFromTheLevelThatGrantsIt) {
  const std::map<int, SkillType> grants = {
      {1, SkillType::split}, {3, SkillType::cluster}, {6, SkillType::through}, {9, SkillType::laserStar}};
  std::vector<Json> maps;
  for (int id = 1; id <= 12; ++id) {
    Json fields = {{"skillType", grants.count(id) ? static_cast<int>(grants.at(id)) : 0}};
    if (id == 12) fields.update({{"mapType", 2}, {"bossSkillIds", "1"}});
    maps.push_back(MapRow(id, fields));
  }
  SetMaps(maps);
  const auto levels = Play(12);
  ASSERT_EQ(levels.size(), 12u);
  std::map<SkillType, int> firstCast;
  for (const auto& l : levels) {
    SCOPED_TRACE(l.Line());
    EXPECT_EQ(l.result, "win");
    int skillErases = 0;
    for (const auto& [kind, counts] : l.casts.kinds) {
      if (counts.casts > 0 && !firstCast.count(kind)) firstCast[kind] = l.level;
      // Every erase pays the level's price, 5, raised only while the player's income prop runs.
      const Foundation::Long2 price(5.0 * counts.erases);
      if (l.arsenal.propCoins == Foundation::Long2())
        EXPECT_EQ(counts.coins, price) << EnumName(kind).value_or("?");
      else
        EXPECT_GE(counts.coins, price) << EnumName(kind).value_or("?");
      skillErases += counts.erases;
    }
    EXPECT_LE(skillErases, l.erases) << "the skills' erases are among the level's";
  }
  std::map<SkillType, int> expected;
  for (const auto& [level, kind] : grants) expected[kind] = level;
  EXPECT_EQ(firstCast, expected);
}

}  // namespace
}  // namespace battletest
