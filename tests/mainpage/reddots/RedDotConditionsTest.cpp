// The badge conditions as the started game registers them: each badge type answers from the player and
// the shipped tables, and a badge listing two types shows when the second holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/GameCtrl.h"
#include "data/player/PlayerMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "support/GameHarness.h"
#include "ui/RedDotCtrl.h"
#include "ui/RedDotItem.h"

namespace {

using Foundation::Long2;

// The prop tab's video props cost no diamonds, so an idle one always lights the prop badge.
bool FreeVideoProp(const PlayerMgr& players, int id) {
  // The first row with this id decides. An id without a row falls through to false, so Quiet
  // leaves such a prop at None like one bought with diamonds.
  for (const auto& row : players.Tables().props)
    if (row->id == id) return row->buyPropType == BuyPropType::downVedio;
  return false;
}

// A player with nothing to collect, buy or upgrade and no free video left: every badge is off.
void Quiet(PlayerMgr& players) {
  Player& p = players.player();
  // Level 2 is just past level 1, where the cannon badge stays off whatever the player holds, so a
  // cannon case isn't silenced by the level.
  p.pveLv = 2;
  p.money = Long2();
  p.diamond = Long2();
  p.ballDecks.clear();
  // The clear before it matters: with only the general cannon owned, at level 1, a case knows
  // which cannon can light a badge.
  p.ballDecks.set(BallType::general, 1);
  // Only isFinish is cleared. The reward flags stay as the started game left them, so a case that
  // depends on them has to set them itself, as daily does below.
  for (auto& task : p.dailyTaskList) task->isFinish = false;
  for (auto& task : p.achievementTaskList) task->isFinish = false;
  for (auto& entry : p.activityPlayers) {
    // Both fields are needed: the table below lights the activity badge with isFinish false at
    // 1000 tries, and again with isFinish true at 0 tries.
    entry->chanllegeCount = 1000;
    entry->isFinish = true;
  }
  for (auto& prop : p.props)
    prop->state = FreeVideoProp(players, prop->id) ? PropUseState::Using : PropUseState::None;
  p.buildPieceCount = 0;
  // Three is the count at which the shop badge goes off; a 2 in either field lights it.
  p.watchAdsCount_money = 3;
  p.watchAdsCount_diamond = 3;
  // The mode sits on the GameCtrl instance and not on the player, so it has to be reset here as
  // well.
  GameCtrl::Instance()->m_gameModel = GameModel::none;
}

// The shot cannon (1500 coins to unlock) waits for one rebirth; the general one is at its top; past level 1.
void ShotAfterRebirth(PlayerMgr& players, int rebirths) {
  Player& p = players.player();
  // The condition is written into the loaded table row itself and not into a copy, because the
  // badge check reads that row.
  auto shot = players.Tables().ballByLv(BallType::shot, 1);
  shot->upBallCondition = UpBallCondition::BornNum;
  shot->conditionParam1 = 1;
  p.ballDecks.set(BallType::general, 10);
  // Rebirths are derived from the level. With a highest map id of 50, 0 rebirths give level 2 and
  // 1 rebirth gives 52, so both cases are past level 1 and differ only in the rebirth.
  p.pveLv = rebirths * players.Tables().maxMapId() + 2;
  // The money equals the unlock price, so in the case without a rebirth the condition is what
  // keeps the badge off, not the wallet.
  p.money = Long2(1500);
}

// The fixture holds no game. Each test builds its own GameHarness as a local, so the console is
// silenced before the game starts and the log is reset after it is gone.
class RedDotConditions : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override { engine::Log::resetForTests(); }

  // Asks the registered condition directly, with no badge object in the scene. A GameHarness must
  // be up, since the started game registers the conditions.
  static bool Shown(RedDotType type) { return RedDotCtrl::Instance()->Check(type, {}, {}); }
};

// This is the baseline for the table in the next test: since Quiet turns every type off, a badge
// shown there comes from the case's own change.
TEST_F(RedDotConditions, AQuietPlayerHasNoBadge) {
  testsupport::GameHarness game;
  Quiet(game.players());
  // The loop walks the enum by number from TaskDaily to Build. A type added between the two is
  // covered at once, while one added after Build is not.
  for (int type = static_cast<int>(RedDotType::TaskDaily); type <= static_cast<int>(RedDotType::Build);
       ++type) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(Shown(static_cast<RedDotType>(type)));
  }
}

TEST_F(RedDotConditions, EachBadgeTypeAnswersFromThePlayer) {
  using Arrange = std::function<void(PlayerMgr&)>;
  struct Case {
    std::string name;
    Arrange arrange;
    RedDotType type;
    bool shown;
  };
  // A daily task has two rewards. With the first one taken, doubled decides whether the second is
  // still open (badge on) or taken too (badge off).
  auto daily = [](bool doubled) {
    return [doubled](PlayerMgr& m) {
      auto& task = *m.player().dailyTaskList.at(0);
      task.isFinish = true;
      task.isReward = true;
      task.isAgainReward = doubled;
    };
  };
  auto upgradable = [](PlayerMgr& m) { m.player().money = Long2(1000000); };
  auto vehicleUnfinished = [](int pieces) {
    return [pieces](PlayerMgr& m) {
      // A failed assertion leaves only this lambda, so the pieces stay unset and the case still
      // goes on to its expectation.
      ASSERT_FALSE(m.player().unlockAirVehicleDic.empty());
      m.player().buildPieceCount = pieces;
    };
  };
  auto videos = [](int money, int diamond) {
    return [money, diamond](PlayerMgr& m) {
      m.player().watchAdsCount_money = money;
      m.player().watchAdsCount_diamond = diamond;
    };
  };
  const std::vector<Case> cases = {
      {"daily: the doubled reward is still to take", daily(false), RedDotType::TaskDaily, true},
      {"daily: both rewards taken", daily(true), RedDotType::TaskDaily, false},
      {"achievement finished, not rewarded",
       [](PlayerMgr& m) { m.player().achievementTaskList.at(0)->isFinish = true; },
       RedDotType::TaskAchievement, true},
      {"level 1: no cannon badge however rich",
       [](PlayerMgr& m) {
         m.player().pveLv = 1;
         m.player().money = Long2(1000000);
       },
       RedDotType::Battery, false},
      {"level 1 still shows an unlockable cannon",
       [](PlayerMgr& m) {
         m.player().pveLv = 1;
         m.player().money = Long2(1500);
       },
       RedDotType::BatteryUnlock, true},
      {"a cannon at its top is skipped",
       [](PlayerMgr& m) {
         m.player().ballDecks.set(BallType::general, 10);
         // 1000 coins are also less than the 1500 the shot cannon costs, so the shot can't light
         // the badge in the general cannon's place.
         m.player().money = Long2(1000);
       },
       RedDotType::Battery, false},
      {"another cannon still upgrades",
       [](PlayerMgr& m) {
         m.player().ballDecks.set(BallType::general, 10);
         m.player().ballDecks.set(BallType::shot, 1);
         m.player().money = Long2(5000);
       },
       RedDotType::Battery, true},
      {"rebirth reached: the cannon badge", [](PlayerMgr& m) { ShotAfterRebirth(m, 1); }, RedDotType::Battery,
       true},
      {"rebirth reached: never the unlock badge", [](PlayerMgr& m) { ShotAfterRebirth(m, 1); },
       RedDotType::BatteryUnlock, false},
      {"rebirth not reached", [](PlayerMgr& m) { ShotAfterRebirth(m, 0); }, RedDotType::Battery, false},
      {"a power to upgrade", upgradable, RedDotType::PowerUp, true},
      {"activity mode: no power badge",
       [upgradable](PlayerMgr& m) {
         // Same funds as in the case before, so the mode alone turns the badge off.
         upgradable(m);
         GameCtrl::Instance()->m_gameModel = GameModel::activity;
       },
       RedDotType::PowerUp, false},
      {"a prop the diamonds buy", [](PlayerMgr& m) { m.player().diamond = Long2(1000000); },
       RedDotType::PropShop, true},
      {"no diamonds for a prop", [](PlayerMgr&) {}, RedDotType::PropShop, false},
      {"an idle video prop needs no diamonds",
       [](PlayerMgr& m) {
         // Undoes the Using state that Quiet gave the video props, while the diamonds stay at
         // zero.
         for (auto& prop : m.player().props) prop->state = PropUseState::None;
       },
       RedDotType::PropShop, true},
      {"three coin and two diamond videos", videos(3, 2), RedDotType::Shop, true},
      {"two coin and three diamond videos", videos(2, 3), RedDotType::Shop, true},
      {"three of each", videos(3, 3), RedDotType::Shop, false},
      {"an activity not finished", [](PlayerMgr& m) { m.player().activityPlayers.at(0)->isFinish = false; },
       RedDotType::Activity, true},
      {"an activity with tries left",
       [](PlayerMgr& m) { m.player().activityPlayers.at(0)->chanllegeCount = 0; }, RedDotType::Activity,
       true},
      {"every activity done", [](PlayerMgr&) {}, RedDotType::Activity, false},
      {"no build pieces for the unfinished vehicle", vehicleUnfinished(0), RedDotType::Build, false},
      {"a build piece for the unfinished vehicle", vehicleUnfinished(1), RedDotType::Build, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::GameHarness game;
    Quiet(game.players());
    // The change has to come after Quiet, which would otherwise overwrite it.
    c.arrange(game.players());
    EXPECT_EQ(Shown(c.type), c.shown);
  }
}

TEST_F(RedDotConditions, ABadgeOfTwoTypesShowsWhenTheSecondHolds) {
  testsupport::GameHarness game;
  Quiet(game.players());
  engine::SceneObject* button = engine::SceneObject::create("button");
  engine::SceneObject* dot = engine::SceneObject::create("redDot", &button->transform());
  button->setActive(false);  // the fields are set before the badge wakes, as a template does
  auto* badge = button->addComponent<RedDotItem>();
  badge->_RedDot = engine::Handle<engine::SceneObject>(dot);
  badge->redDotTypes = {RedDotType::TaskDaily, RedDotType::Shop};
  button->setActive(true);

  badge->Check();
  EXPECT_FALSE(dot->activeSelf());
  // Two diamond videos light Shop, the second type in the list, while TaskDaily stays off. A badge
  // that looked only at its first type would keep the dot hidden.
  game.players().player().watchAdsCount_diamond = 2;
  badge->Check();
  EXPECT_TRUE(dot->activeSelf());
}

}  // namespace
