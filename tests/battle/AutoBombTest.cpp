// The bomb launcher on a fought level at fixed 1/60 s frames: its cooldown under the interval power and
// the bomb-rate prop, the taps that aim the next bomb, the guide and switch that hold bombs back, and a
// bomb's fall, drift, explosion and return.
#include <gtest/gtest.h>

#include <cmath>

#include "ArsenalFixture.h"
#include "app/AutoPlay.h"
#include "battle/boss/BossTriggerArgs.h"
#include "engine/input/Input.h"
#include "engine/template/TemplatePool.h"

namespace battletest {
namespace {

class AutoBombTest : public ArsenalFixture {
 protected:
  // Fighting on a level without a target, the launcher's cooldown long enough that nothing falls.
  void QuietLevel() {
    StartLevel();
    NoTarget();
    BombRow().cd = 1000.f;
    UseProp(PropType::autoBomb, 1.f);
  }
  // The frames (from 1) in which bombs were released over the given frames.
  std::vector<int> ReleaseFrames(int frames) {
    std::vector<int> out;
    for (int i = 1; i <= frames; ++i) {
      const int before = BombsReleased();
      harness->step(kFrame);
      if (BombsReleased() > before) out.push_back(i);
    }
    return out;
  }
  static std::vector<int> Gaps(const std::vector<int>& frames) {
    std::vector<int> out;
    for (size_t i = 1; i < frames.size(); ++i) out.push_back(frames[i] - frames[i - 1]);
    return out;
  }
  int Clicks() { return Players().player().clickAutoBoom_daily; }
};

// Cooldown 5, operand 0.5, interval 1: 5 * 0.5 - 1 = 1.5 s; after the prop 5 * 1 - 1 = 4 s. The surplus
// of a release is dropped, so every gap is a whole cooldown rounded up to a frame.
TEST_F(AutoBombTest, TheBombRatePropSetsThePeriodAndItsEndRestoresTheRowsCooldown) {
  StartLevel();
  NoTarget();
  SetPower(PowerType::interval, 1.f);
  BombRow().cd = 5.f;
  UseProp(PropType::autoBomb, 0.5f);
  EXPECT_FLOAT_EQ(Launcher().CurrentCd(), 1.5f);
  for (int gap : Gaps(ReleaseFrames(60 * 8))) EXPECT_NEAR(gap, 90, 1);

  PropCtrl::Instance()->UsePropEnd(PropType::autoBomb);
  EXPECT_FLOAT_EQ(Launcher().CurrentCd(), 4.f);
  const auto after = Gaps(ReleaseFrames(60 * 13));
  ASSERT_GE(after.size(), 2u);
  for (size_t i = 1; i < after.size(); ++i) EXPECT_NEAR(after[i], 240, 1);
}

TEST_F(AutoBombTest, OnlyABombRatePropEventChangesTheCooldown) {
  StartLevel();
  EXPECT_FLOAT_EQ(PropCtrl::Instance()->AutoBombCdMul, 0.f) << "0 until the first bomb-rate prop";
  const float before = Launcher().Cd();
  UseProp(PropType::batteryUpSpeed, 0.5f);
  PropCtrl::Instance()->UsePropEnd(PropType::incomeUp);
  EXPECT_FLOAT_EQ(Launcher().Cd(), before);
  PropCtrl::Instance()->UsePropEnd(PropType::autoBomb);
  EXPECT_FLOAT_EQ(PropCtrl::Instance()->AutoBombCdMul, 1.f);
  EXPECT_FLOAT_EQ(Launcher().Cd(), BombRow().cd);
}

TEST_F(AutoBombTest, ATapNearTheTargetAimsOnceShowsTheMarkerAndCountsForTheTask) {
  struct Case {
    const char* name;
    std::vector<engine::Vector3> worldTaps;
    const char* hudTag;  // an image under the taps with this tag; null: none
    bool fighting;
    size_t queued;
    int clicks;
  };
  const Case cases[] = {
      {"near the centre", {{1.f, 1.f, 0.f}}, nullptr, true, 1, 1},
      {"two in one cooldown", {{1.f, 0.f, 0.f}, {0.f, -2.f, 0.f}}, nullptr, true, 1, 2},
      {"at 3.01 units", {{3.01f, 0.f, 0.f}}, nullptr, true, 0, 0},
      {"on a button", {{0.5f, 0.f, 0.f}}, "Untagged", true, 0, 0},
      {"on a NoClick image", {{0.5f, 0.f, 0.f}}, "NoClick", true, 1, 1},
      {"outside the fight", {{0.5f, 0.f, 0.f}}, nullptr, false, 0, 0},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    QuietLevel();
    if (c.hudTag) HudImage("button", ScreenOf(c.worldTaps[0]), c.hudTag);
    if (!c.fighting) Game().Reset();
    const int clicks = Clicks();
    for (const auto& w : c.worldTaps) harness->tapAtWorld(w);
    EXPECT_EQ(Launcher().QueuedPoints(), c.queued);
    EXPECT_EQ(Clicks() - clicks, c.clicks);
    EXPECT_EQ(Launcher().Marker() != nullptr, c.clicks > 0);
    if (c.clicks > 0) {
      EXPECT_TRUE(Launcher().Marker()->IsPulsing());
    }
  }
}

TEST_F(AutoBombTest, TwoFingersOrATapOffTheScreenAimNothing) {
  QuietLevel();
  const engine::Vector2 centre = ScreenOf(engine::Vector3(0.5f, 0.f, 0.f));
  harness->press(centre, 0);
  harness->press(centre + engine::Vector2(50.f, 0.f), 1);
  harness->engine().input().queue().touchUp(0, centre);  // both lift in one frame
  harness->engine().input().queue().touchUp(1, centre + engine::Vector2(50.f, 0.f));
  harness->step(kFrame);
  harness->tapAt(engine::Vector2(-20.f, 960.f));
  EXPECT_EQ(Launcher().QueuedPoints(), 0u);
  EXPECT_EQ(Launcher().Marker(), nullptr);
}

// The aimed bomb starts 9 units out on the line from the centre through the tap, facing the centre.
TEST_F(AutoBombTest, AnAimedBombStartsOnTheTapsLineAndDriftsAtMostHalfAsFast) {
  StartLevel();
  NoTarget();
  BombRow().cd = 0.5f;
  BombRow().horizontalspeed = 6.f;
  SetPower(PowerType::accuracy, 0.f);
  UseProp(PropType::autoBomb, 1.f);
  harness->tapAtWorld(engine::Vector3(0.f, 2.f, 0.f));
  ASSERT_TRUE(harness->runUntil([this] { return AutoBallDeckModel::ReleasedSoFar().aimed == 1; }, 1.f));
  std::vector<AutoModel*> bombs = Live<AutoModel>();
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_TRUE(bombs[0]->IsTouch());
  EXPECT_LE(std::fabs(bombs[0]->HorizontalSpeed()), 3.f);
  EXPECT_GT(bombs[0]->transform().position().y, 8.f) << "released near (0, 9) and falling";
  EXPECT_NEAR(bombs[0]->transform().position().x, 0.f, 0.3f);

  // Unaimed: the full sideways speed, in either direction over a number of draws.
  bool left = false, right = false;
  for (int i = 0; i < 40 && !(left && right); ++i) {
    const int before = AutoBallDeckModel::ReleasedSoFar().unaimed;
    ASSERT_TRUE(harness->runUntil([&] { return AutoBallDeckModel::ReleasedSoFar().unaimed > before; }, 1.f));
    for (AutoModel* b : Live<AutoModel>()) {
      if (b->IsTouch() || !b->IsMoving()) continue;
      EXPECT_FLOAT_EQ(std::fabs(b->HorizontalSpeed()), 6.f);
      (b->HorizontalSpeed() < 0.f ? left : right) = true;
    }
  }
  EXPECT_TRUE(left && right);
}

TEST_F(AutoBombTest, UnaimedBombsWaitForTheGuideAndTheSwitchUsesUpTheAimedPoint) {
  guide201 = false;
  StartLevel();
  NoTarget();
  BombRow().cd = 0.5f;
  UseProp(PropType::autoBomb, 1.f);
  harness->runFor(2.f);
  EXPECT_EQ(BombsReleased(), 0) << "no guide step 201: only aimed bombs fall";
  harness->tapAtWorld(engine::Vector3(1.f, 0.f, 0.f));
  harness->runFor(0.6f);
  EXPECT_EQ(AutoBallDeckModel::ReleasedSoFar().aimed, 1);

  Players().IsOpenAutoBall = false;
  harness->tapAtWorld(engine::Vector3(1.f, 0.f, 0.f));
  EXPECT_EQ(Launcher().QueuedPoints(), 1u);
  harness->runFor(0.6f);
  EXPECT_EQ(Launcher().QueuedPoints(), 0u) << "consumed at the release";
  EXPECT_EQ(AutoBallDeckModel::ReleasedSoFar().aimed, 1) << "without a bomb";
}

// On the shipped-style disc: the bomb explodes where it first erases, raises no map attack, and goes back
// to the pool 0.3 s after it stopped.
TEST_F(AutoBombTest, ABombExplodesWithoutAMapAttackAndReturnsAfterItsTrailFades) {
  StartLevel();
  BombRow().cd = 0.2f;
  BombRow().horizontalspeed = 0.f;
  SetPower(PowerType::accuracy, 0.f);
  UseProp(PropType::autoBomb, 1.f);
  int attacks = 0;
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Map_Attack,
                                           Listener::lambda([&attacks](BaseEventArgs&) { ++attacks; }));
  ASSERT_TRUE(harness->runUntil([this] { return BombsReleased() == 1; }, 2.f));
  BombRow().cd = 1000.f;
  UseProp(PropType::autoBomb, 1.f);
  AutoModel* bomb = Live<AutoModel>().at(0);
  ASSERT_TRUE(harness->runUntil([bomb] { return !bomb->IsMoving(); }, 5.f));
  EXPECT_EQ(attacks, 0);
  EXPECT_EQ(ActiveNamed("fx_boom"), 1) << "the default explosion";
  EXPECT_FALSE(bomb->getComponent<engine::SpriteRenderer>()->enabled()) << "hidden at once";
  EXPECT_FALSE(engine::TemplatePool::shared().isFree(&bomb->sceneObject()));
  // On scaled time: the won level's slow motion may stretch it.
  const float stopped = engine::Time::time();
  ASSERT_TRUE(
      harness->runUntil([bomb] { return engine::TemplatePool::shared().isFree(&bomb->sceneObject()); }, 3.f));
  EXPECT_NEAR(engine::Time::time() - stopped, AutoModel::kReturnDelay, 0.02f);
}

TEST_F(AutoBombTest, ABombBlockedByABossPartVanishesWithoutExplosion) {
  StartLevel();
  BombRow().cd = 0.2f;
  BombRow().horizontalspeed = 0.f;
  SetPower(PowerType::accuracy, 0.f);
  UseProp(PropType::autoBomb, 1.f);
  Listener block = Listener::lambda([](BaseEventArgs& a) {
    if (auto* t = dynamic_cast<BossTriggerArgs*>(&a)) t->param2({});
  });
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_BossSkill_Trigger, block);
  ASSERT_TRUE(harness->runUntil([this] { return BombsReleased() == 1; }, 2.f));
  BombRow().cd = 1000.f;
  UseProp(PropType::autoBomb, 1.f);
  AutoModel* bomb = Live<AutoModel>().at(0);
  harness->runFor(2.f);
  EXPECT_FALSE(bomb->IsMoving());
  EXPECT_EQ(ActiveNamed("fx_boom"), 0);
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_BossSkill_Trigger, block);
}

// A bomb in flight at a map end returns through the same delay; a later flight of the same object is not
// cut short by the earlier flight's timer.
TEST_F(AutoBombTest, AReturnTimerOfAnEarlierFlightLeavesTheNextFlightAlone) {
  StartLevel();
  NoTarget();
  BombRow().cd = 0.1f;
  UseProp(PropType::autoBomb, 1.f);
  ASSERT_TRUE(harness->runUntil([this] { return BombsReleased() == 1; }, 1.f));
  BombRow().cd = 1000.f;
  UseProp(PropType::autoBomb, 1.f);
  AutoModel* bomb = Live<AutoModel>().at(0);
  bomb->ReturnPool();
  harness->runFor(0.1f);
  bomb->ReturnPool();  // a map end while the first delay runs
  harness->runFor(0.25f);
  ASSERT_TRUE(engine::TemplatePool::shared().isFree(&bomb->sceneObject()));
  BombRow().cd = 0.1f;
  UseProp(PropType::autoBomb, 1.f);
  ASSERT_TRUE(harness->runUntil([bomb] { return bomb->IsMoving(); }, 1.f)) << "the pool hands it out again";
  harness->runFor(0.1f);
  EXPECT_TRUE(bomb->IsMoving());
  EXPECT_FALSE(engine::TemplatePool::shared().isFree(&bomb->sceneObject()));
}

// The autoplay's finger on the map when the level is won: it still comes up, else every later tap (the
// result window's button among them) waits for it and the run sticks on the first window.
TEST_F(AutoBombTest, TheAutoplaysFingerOnTheMapComesUpWhenTheLevelIsWonMeanwhile) {
  Boot();
  AutoPlay play(harness->engine(), 2, {});
  Game().Init(1);
  RunUntilFighting();
  NoTarget();
  // The win lands in the frame whose input has the finger down, before the autoplay's frame.
  bool won = false;
  auto winWithTheFingerDown = harness->engine().addPhaseHook(engine::FramePhase::Start, [&won] {
    if (won || engine::Input::touchCount() == 0) return;
    won = true;
    BaseEventArgs next(EnumEventType::Event_Game_Next);
    EventDispatcher::Instance()->TriggerEvent(next);
  });
  for (int i = 0; i < 300 && !won; ++i) harness->step(kFrame);
  ASSERT_TRUE(won) << "the autoplay taps near the target";
  harness->step(kFrame);
  harness->step(kFrame);
  EXPECT_EQ(engine::Input::touchCount(), 0);
}

}  // namespace
}  // namespace battletest
