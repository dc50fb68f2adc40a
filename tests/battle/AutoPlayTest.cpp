// The game playing itself on the small battle set, wired as the program is: the lines, a seeded run's
// hash, and thirty levels whose money, level, diamonds and pieces must be what the level table gives.
#include <gtest/gtest.h>

#include <cstdint>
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
  // The program's start of the battle, then `levels` levels played.
  std::vector<AutoPlay::Level> Play(int levels) {
    Boot();
    startMoney = Players().player().money;
    startDiamond = Players().player().diamond;
    startPieces = Players().player().buildPieceCount;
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
    EXPECT_GT(l.shots, 0);
    EXPECT_GT(l.erases, 0);
  }
  const std::string first = text.substr(0, text.find('\n'));
  EXPECT_EQ(first, levels[0].Line());
  EXPECT_EQ(first.rfind("level=1 frames=", 0), 0u) << first;
  EXPECT_NE(first.find(" seconds="), std::string::npos);
  EXPECT_NE(first.find(" shots="), std::string::npos);
  EXPECT_NE(first.find(" erases="), std::string::npos);
  EXPECT_NE(first.find(" coins="), std::string::npos);
  // The launcher's, the satellites' and the props' fields follow the result.
  EXPECT_NE(first.find(" result=win bombs_aimed="), std::string::npos) << first;
  EXPECT_NE(first.find(" satellites=0 satellite_shots=0 props=1 prop_coins="), std::string::npos) << first;
  EXPECT_TRUE(harness->quitRequested()) << "the run ends after its last line";
}

// Any change of behaviour shows here; update the value on purpose, with the reason in the commit.
TEST_F(AutoPlayTest, ASeededTenLevelRunKeepsItsHash) {
  Play(10);
  EXPECT_EQ(Hash(), 15451100914781502494ull) << text;
}

TEST_F(AutoPlayTest, ThirtyLevelsLeaveTheMoneyLevelAndPiecesTheTablesGive) {
  const auto levels = Play(30);
  ASSERT_EQ(levels.size(), 30u);
  // Four maps, erasing pays 5, map 3 gives 2 pieces, the boss map 4 (the last) 3 pieces and 50 diamonds;
  // passing the last map is a rebirth, which takes the coins back to nothing. The income prop, used every
  // fifth level, adds its share.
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

}  // namespace
}  // namespace battletest
