// The autoplay as a new player, in process on small levels, wired as the program is: from an empty data
// folder it follows the guide's finger to the guide's end, shops on the main page's rows, aims bombs, casts
// skills, starts props by their buttons, claims tasks and takes the shop's free goods, and the same seed
// plays the same lines byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SmallLevels.h"
#include "app/AutoPlay.h"
#include "data/player/PlayerMgr.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/build/UIBuildWindow.h"

namespace {

// Five maps, the last a boss: the guide's last steps come on level 5, so level 6 and on are played on the
// main page. Each erase pays enough for the guide's upgrades and the rows'; the targets last long enough
// for the bombs' taps to come.
constexpr int kMaps = 5;
constexpr const char* kErasePrice = "200";
constexpr int kTargetSide = 512;
constexpr int kLevels = 8;

// What the player's records hold when a line is out.
struct Records {
  int propUses = 0;      // the prop entries' use counts, which every start of a prop raises
  int tasksClaimed = 0;  // the task entries' claim flags
  int shopVideos = 0;    // the shop's free goods taken today
};

Records RecordsNow() {
  const Player& p = PlayerMgr::Instance()->player();
  Records r;
  for (const auto* list : {&p.props, &p.propsVedio})
    for (const auto& entry : *list) r.propUses += entry->useCount;
  for (const auto& task : p.dailyTaskList) r.tasksClaimed += task->isReward + task->isAgainReward;
  for (const auto& task : p.achievementTaskList) r.tasksClaimed += task->isReward;
  r.shopVideos = p.watchAdsCount_money + p.watchAdsCount_diamond;
  return r;
}

struct Played {
  std::string lines;
  std::vector<AutoPlay::Level> levels;
  std::string error;
  bool guideDone = false;    // the guide's last step is in the records when the last line is out
  bool firstCannon = false;  // the general cannon is owned then
  Records atGuideEnd;        // with the line of the level the guide ends on
  Records atEnd;             // with the last line
};

class AutoPlayNewPlayerTest : public ::testing::Test {
 protected:
  Played Play(int levels, uint64_t seed) {
    testsupport::GameHarnessOptions options;
    options.engine.assetsRoot = assets.root().string();
    options.engine.seed = seed;
    testsupport::GameHarness game(options);
    Played run;
    // The run quits after its last line and the quit takes the managers down: the records are read with
    // each line.
    AutoPlay play(game.engine(), levels, [&run](const std::string& line) {
      run.lines += line;
      run.guideDone = GameGuideCtrl::Instance()->CheckComplete(GuideType::UnlockBattery_103);
      run.firstCannon = PlayerMgr::Instance()->player().ballDecks.containsKey(BallType::general);
      run.atEnd = RecordsNow();
      if (line.rfind("level=" + std::to_string(kMaps) + " ", 0) == 0) run.atGuideEnd = run.atEnd;
    });
    EXPECT_TRUE(game.harness().runUntil([&] { return play.Finished(); }, 900.f * static_cast<float>(levels)))
        << run.lines;
    run.levels = play.Levels();
    run.error = play.Error();
    return run;
  }

  testsupport::SmallLevels assets{kMaps, kErasePrice, kTargetSide};
};

TEST_F(AutoPlayNewPlayerTest, FollowsTheGuideToItsEndThenShopsAimsBombsAndCastsSkills) {
  const Played run = Play(kLevels, 7);
  ASSERT_EQ(run.levels.size(), static_cast<size_t>(kLevels)) << run.error << "\n" << run.lines;
  EXPECT_TRUE(run.error.empty()) << run.error;
  EXPECT_TRUE(run.guideDone) << "the guide reached its last step\n" << run.lines;
  EXPECT_TRUE(run.firstCannon) << "the first cannon came from the guide";
  int upgradesAfterTheGuide = 0;
  int bombsAimed = 0;
  int casts = 0;
  for (const AutoPlay::Level& level : run.levels) {
    SCOPED_TRACE(level.Line());
    EXPECT_EQ(level.result, "win");
    if (level.level > kMaps) upgradesAfterTheGuide += level.upgrades;
    if (level.level > kMaps) bombsAimed += level.arsenal.bombsAimed;
    for (const auto& [kind, counts] : level.casts.kinds) casts += counts.casts;
  }
  EXPECT_GT(upgradesAfterTheGuide, 0) << "the main page's rows bought something\n" << run.lines;
  EXPECT_GT(bombsAimed, 0) << "no hint swallows the taps that aim bombs after the guide\n" << run.lines;
  EXPECT_GT(casts, 0) << run.lines;
}

// After the guide nothing but the autoplay's taps on the prop buttons and the props tab starts a prop, and
// only its visits claim tasks and take free goods: the records show each, and the lines count no more than
// the records hold.
TEST_F(AutoPlayNewPlayerTest, StartsPropsByTheirButtonsClaimsTasksAndTakesTheShopsFreeGoods) {
  const Played run = Play(kLevels, 7);
  ASSERT_EQ(run.levels.size(), static_cast<size_t>(kLevels)) << run.error << "\n" << run.lines;
  int propsAfterTheGuide = 0;
  int tasks = 0;
  int shopVisits = 0;
  for (const AutoPlay::Level& level : run.levels) {
    if (level.level > kMaps) propsAfterTheGuide += level.arsenal.props;
    tasks += level.tasks;
    shopVisits += level.shop;
  }
  EXPECT_GT(run.atEnd.propUses, run.atGuideEnd.propUses) << "a prop entry was started after the guide\n"
                                                         << run.lines;
  EXPECT_GT(propsAfterTheGuide, 0) << run.lines;
  EXPECT_GT(run.atEnd.tasksClaimed, 0) << run.lines;
  EXPECT_GT(tasks, 0) << run.lines;
  EXPECT_LE(tasks, run.atEnd.tasksClaimed) << run.lines;
  EXPECT_GT(run.atEnd.shopVideos, 0) << "a free good of the shop was taken\n" << run.lines;
  EXPECT_GT(shopVisits, 0) << run.lines;
  EXPECT_LE(shopVisits, run.atEnd.shopVideos) << "each visit took a free good\n" << run.lines;
  EXPECT_NE(run.lines.find(" tasks="), std::string::npos) << run.lines;
}

// Past the guide, so that the props, the tasks and the shop are in the lines compared.
TEST_F(AutoPlayNewPlayerTest, TheSameSeedPlaysTheSameLinesByteForByte) {
  const Played first = Play(kLevels, 5);
  const Played second = Play(kLevels, 5);
  ASSERT_EQ(first.levels.size(), static_cast<size_t>(kLevels)) << first.lines;
  EXPECT_GT(first.atEnd.propUses, first.atGuideEnd.propUses) << first.lines;
  EXPECT_GT(first.atEnd.shopVideos, 0) << first.lines;
  EXPECT_EQ(first.lines, second.lines);
}

// A window with no button the autoplay knows (the vehicle window opens only from a page's button) holds
// the run: the level's line names it and the run ends rather than wait for the level's limit.
TEST_F(AutoPlayNewPlayerTest, AWindowWithNoKnownButtonEndsTheRunAndTheLineNamesIt) {
  testsupport::GameHarnessOptions options;
  options.engine.assetsRoot = assets.root().string();
  testsupport::GameHarness game(options);
  std::string lines;
  AutoPlay play(game.engine(), kLevels, [&lines](const std::string& line) { lines += line; });
  ASSERT_TRUE(game.untilTheFirstHint());
  ASSERT_TRUE(UIController::Instance()->OpenPopup<UIBuildWindow>(UIPrefabPath::UI_BuildWindow));
  const float limit = 2.f * AutoPlayWindowWatch::kStuckFrames / 60.f;
  ASSERT_TRUE(game.harness().runUntil([&] { return play.Finished(); }, limit)) << lines;
  ASSERT_EQ(play.Levels().size(), 1u) << lines;
  EXPECT_EQ(play.Levels()[0].result, "stuck");
  EXPECT_NE(lines.find(" result=stuck "), std::string::npos) << lines;
  EXPECT_NE(lines.find(" stuck=UIBuildWindow\n"), std::string::npos) << lines;
  EXPECT_NE(play.Error().find("UIBuildWindow"), std::string::npos) << play.Error();
}

}  // namespace
