// The generated leaderboard: bots from the bands, the player's score, the daily advance and the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/TimeSharesFixture.h"

namespace {

using playertest::TimeSharesTest;

class RankingTest : public TimeSharesTest {
 protected:
  // Takes the scores in board order, so tests can compare two boards index by index.
  static std::vector<float> Scores(const Player& p) {
    std::vector<float> scores;
    for (const auto& row : p.starRankingDatas) scores.push_back(row->num);
    return scores;
  }
  // A board of n rows, best first, the player at 0-based position p.
  static void Board(Player& player, int n, int p) {
    player.starRankingDatas.clear();
    // Scores fall by one per row, 100 down to 1 for n = 100, so there are no ties and index i
    // always has rank i + 1.
    for (int i = 0; i < n; ++i) {
      auto row = std::make_shared<RankingRoleData>();
      row->num = static_cast<float>(n - i);
      row->isPlayer = i == p;
      player.starRankingDatas.push_back(row);
    }
  }
};

TEST_F(RankingTest, ABandCountFromTheTableCannotExhaustMemory) {
  auto rankings = std::make_shared<RankingConfigMgr>();
  rankings->rankingConfigs = tables->rankings->rankingConfigs;
  // A copy of the first band, so raising its count leaves the row held by the shared tables as it
  // was.
  RankingConfig huge = *rankings->rankingConfigs[0];
  huge.count = 2147483647;
  rankings->rankingConfigs.push_back(std::make_shared<RankingConfig>(huge));
  auto grown = std::make_shared<PlayerTables>(*tables);
  grown->rankings = rankings;
  tables = grown;
  const Player& p = Run().player();
  EXPECT_EQ(p.starRankingDatas.size(), std::size_t(RankingConfig::kMaxBots) + 1);  // and the player
  EXPECT_EQ(std::count_if(p.starRankingDatas.begin(), p.starRankingDatas.end(),
                          [](const auto& row) { return row->isPlayer; }),
            1);
}

TEST_F(RankingTest, NewBoardHoldsTheBandsBotsAndThePlayerLast) {
  PlayerMgr& m = Run();
  const Player& p = m.player();
  ASSERT_EQ(p.starRankingDatas.size(), 8u);
  std::vector<float> scores = Scores(p);
  // Walking backwards must give rising scores, which means best first; equal scores may stand side
  // by side.
  EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend()));
  // Four bots from the band 10 to 20 and three from the band 1 to 5, upper ends excluded, make 4 +
  // 3 + 1 = 8 rows with the player.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(scores[i] >= 10 && scores[i] < 20) << scores[i];
  for (int i = 4; i < 7; ++i) EXPECT_TRUE(scores[i] >= 1 && scores[i] < 5) << scores[i];
  const auto& me = *p.starRankingDatas.back();
  EXPECT_TRUE(me.isPlayer);
  EXPECT_EQ(me.num, 0);
  EXPECT_EQ(me.name, "Player");
  EXPECT_EQ(me.country, p.country);
  for (int i = 0; i < 7; ++i) {
    const auto& bot = *p.starRankingDatas[i];
    EXPECT_GE(bot.country, 0);
    EXPECT_LE(bot.country, 12);
    EXPECT_FALSE(bot.name.empty());
  }
  EXPECT_EQ(m.GetRankingRoleDataFirst(), p.starRankingDatas.front());
}

TEST_F(RankingTest, AFixedSeedGivesTheSameBoard) {
  auto board = [this] {
    std::vector<std::pair<std::string, float>> rows;
    for (const auto& row : Run().player().starRankingDatas) rows.emplace_back(row->name, row->num);
    // Without the save the next Run has to generate a board instead of loading this one. Reseeding
    // here serves the second call; the first runs on the state the fixture left, so the two match
    // only if that is seed 7 as well.
    std::filesystem::remove(SavePath());
    engine::Random::initState(7);
    return rows;
  };
  EXPECT_EQ(board(), board());
}

TEST_F(RankingTest, BotsAdvanceOncePerNewDayWhateverTheDaysMissed) {
  PlayerMgr& first = Run();
  std::vector<float> start = Scores(first.player());
  first.RecordPlayer();
  now += std::chrono::hours(2);
  std::vector<float> sameDay = Scores(Run().player());
  EXPECT_EQ(sameDay, start);
  PlayerMgr::Instance()->RecordPlayer();
  now += std::chrono::days(3);
  std::vector<float> later = Scores(Run().player());
  // Three days pass, but a gain of 1 to 2 shows a single advance, as three would add at least 3.
  // Comparing by index holds even if bots swap places, because a sorted list whose entries each
  // grow by 1 to 2 grows by 1 to 2 at every index. The last row, the player's, is left out.
  for (std::size_t i = 0; i + 1 < start.size(); ++i) {
    EXPECT_GE(later[i] - start[i], 1);
    EXPECT_LE(later[i] - start[i], 2);
  }
  EXPECT_EQ(later.back(), 0);  // the player's score moves only with levels won
}

TEST_F(RankingTest, PlayerScoreIsTheHighestLevelWon) {
  PlayerMgr& m = Run();
  m.OnPlayerMaxLvChanged(7);
  // A lower level after 7 must not pull the score down.
  m.OnPlayerMaxLvChanged(3);
  int index = m.PlayerRankingPosition() - 1;
  EXPECT_EQ(m.player().starRankingDatas[index]->num, 7);
  // A score of 7 beats the three bots below 5 and trails the four from 10 up, hence fifth.
  EXPECT_EQ(m.PlayerRankingPosition(), 5);
}

TEST_F(RankingTest, ViewAroundThePlayer) {
  struct Case {
    int rows;
    int player;              // 0-based
    std::vector<int> ranks;  // 4 is the gap row
  };
  // From index 3 upwards in the list the view is simply the first seven rows. Further down it is
  // the top three, the gap, then the player with neighbours: index 19 has rank 20, so 19, 20, 21.
  // At index 4 the real fourth row follows the gap, so 4 appears twice.
  const Case cases[] = {
      {100, 1, {1, 2, 3, 4, 5, 6, 7}},      {100, 19, {1, 2, 3, 4, 19, 20, 21}},
      {100, 99, {1, 2, 3, 4, 98, 99, 100}}, {100, 3, {1, 2, 3, 4, 5, 6, 7}},
      {100, 4, {1, 2, 3, 4, 4, 5, 6}},      {3, 2, {1, 2, 3}},
      {7, 6, {1, 2, 3, 4, 5, 6, 7}},
  };
  PlayerMgr& m = Run();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows, player at " << c.player);
    Board(m.player(), c.rows, c.player);
    // The board was swapped behind the manager's back, so the view has to be rebuilt before it is
    // read.
    m.InitNewRankingDatas();
    std::vector<int> ranks;
    int gaps = 0;
    for (const auto& row : m.rankingRoleDatas()) {
      ranks.push_back(row->rank);
      gaps += row->isEmpty;
    }
    EXPECT_EQ(ranks, c.ranks);
    // With 7 rows and the player last, the ranks read 1 to 7 without a break although the fourth
    // row is the gap; only this count tells the two views apart.
    EXPECT_EQ(gaps, c.rows >= 7 && (c.player > 3 || c.player == c.rows - 1) ? 1 : 0);
  }
}

TEST_F(RankingTest, NameAndCountryChangesReachThePlayersRows) {
  PlayerMgr& m = Run();
  auto log = std::make_shared<MapLogRoleData>();
  log->isPlayer = true;
  auto other = std::make_shared<MapLogRoleData>();
  other->roleName = "bot";
  // One row is marked as the player's and one is not, so the test also shows that a bot's row
  // keeps its name.
  m.player().mapPassLogDatas = {log, other};
  m.OnPlayerNameChanged("Zoë \"Q\"");
  m.OnPlayerCountryChanged(150);
  const auto& me = *m.player().starRankingDatas[m.PlayerRankingPosition() - 1];
  EXPECT_EQ(me.name, "Zoë \"Q\"");
  EXPECT_EQ(me.country, 150);
  EXPECT_EQ(log->roleName, "Zoë \"Q\"");
  EXPECT_EQ(log->country, 150);
  EXPECT_EQ(other->roleName, "bot");
  EXPECT_EQ(m.player().playerName, "Zoë \"Q\"");
}

}  // namespace
