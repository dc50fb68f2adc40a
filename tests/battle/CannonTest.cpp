// The cannon ring and the nine kinds on a fought level at fixed 1/60 s frames: when each kind fires, how
// many shots and at which angles, the cooldown's carry-over, the turn cannon's eraser and the rival mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CannonFixture.h"
#include "battle/boss/BossTriggerArgs.h"
#include "battle/cannons/GeneralBallDeckModel.h"
#include "battle/cannons/TurnBallDeckModel.h"
#include "battle/props/PropCtrl.h"
#include "core/EventDispatcher.h"
#include "engine/animation/TweenManager.h"

namespace battletest {
namespace {

class CannonTest : public CannonFixture {
 protected:
  // A fought level with nothing to hit and only that cannon, whose record `setUp` changes before the ring
  // reads it.
  template <class SetUp>
  void OnlyCannonWithoutTarget(BallType kind, SetUp setUp) {
    StartLevel();
    NoTarget();
    OnlyCannons({kind});
    setUp(Record(kind));
    Deck().Init("");
  }
  // The turn cannon alone, its line 3 units long for 1 s, fired by the case.
  TurnBallDeckModel& OneSecondTurnOfThreeUnits() {
    OnlyCannonWithoutTarget(BallType::turn, [](Ball& r) {
      r.duration = 1.f;
      r.fireLength = 3.f;
      r.cd = 100.f;
    });
    return static_cast<TurnBallDeckModel&>(Cannon(BallType::turn));
  }
};

// The frames (counted from 1) in which shots left, with their counts.
std::vector<std::pair<int, int>> Firings(const std::vector<int>& perFrame) {
  std::vector<std::pair<int, int>> out;
  for (size_t i = 0; i < perFrame.size(); ++i)
    if (perFrame[i] > 0) out.emplace_back(static_cast<int>(i) + 1, perFrame[i]);
  return out;
}

float AngleBetween(float a, float b) {
  float d = std::fmod(a - b, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

TEST_F(CannonTest, TheRingShowsTheOwnedCannonsEachPointedAtTheTarget) {
  StartLevel();
  for (const auto& h : Deck().Cannons()) EXPECT_FALSE(h.get()->InPlay()) << "a new player owns none";
  OnlyCannons({BallType::general, BallType::rocket});
  for (const auto& h : Deck().Cannons()) {
    BallDeckModel* cannon = h.get();
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->InPlay(), cannon->Type() == BallType::general || cannon->Type() == BallType::rocket)
        << static_cast<int>(cannon->Type());
    const engine::Vector3 toTarget = (Maps().CenterPos - cannon->transform().position()).normalized();
    EXPECT_GT(engine::Vector3::dot(cannon->transform().up(), toTarget), 0.999f)
        << "every cannon aims inwards";
  }
  EXPECT_EQ(Deck().Cannons().size(), 9u);
}

TEST_F(CannonTest, EachKindFiresItsPatternPerCooldown) {
  struct Case {
    BallType kind;
    int shotsPerCooldown;  // shot objects taken from the pool at a cooldown's end
  };
  const Case cases[] = {{BallType::shot, 3},   {BallType::laser, 1}, {BallType::ice, 1},
                        {BallType::energy, 1}, {BallType::flame, 1}, {BallType::rocket, 1},
                        {BallType::light, 1}};
  StartLevel();
  NoTarget();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    OnlyCannons({c.kind});
    Record(c.kind).cd = 0.5f;
    Deck().Init("");
    const auto firings = Firings(ShotsPerFrame(61));
    // 0.5 s is 30 frames of 1/60 s (float sums reach it at frame 30 or 31).
    ASSERT_EQ(firings.size(), 2u);
    EXPECT_NEAR(firings[0].first, 30, 1);
    EXPECT_NEAR(firings[1].first - firings[0].first, 30, 1);
    for (const auto& [frame, count] : firings) EXPECT_EQ(count, c.shotsPerCooldown);
  }
}

TEST_F(CannonTest, TheFanOfThreeLeavesAtZeroMinusTenAndPlusTenDegrees) {
  OnlyCannonWithoutTarget(BallType::shot, [](Ball& r) { r.cd = 0.1f; });
  ASSERT_TRUE(harness->runUntil([this] { return FlyingShots().size() == 3u; }, 1.f));
  const float aim = Cannon(BallType::shot).FireTrans()->eulerAngles().z;
  std::vector<float> offsets;
  for (BasicsModel* shot : FlyingShots())
    offsets.push_back(AngleBetween(shot->transform().eulerAngles().z, aim));
  std::sort(offsets.begin(), offsets.end());
  ASSERT_EQ(offsets.size(), 3u);
  // The ring has turned a little since they left; the fan's spread is exact.
  EXPECT_NEAR(offsets[1], 0.f, 0.1f);
  EXPECT_NEAR(offsets[0] - offsets[1], -10.f, 1e-3f);
  EXPECT_NEAR(offsets[2] - offsets[1], 10.f, 1e-3f);
}

// ballCount 3, cooldown 1.5 s: a burst starts one frame after each cooldown that finds none running.
TEST_F(CannonTest, AGeneralBurstShootsOneFrameLaterThenEverySecondAndSkipsACooldownWhileRunning) {
  OnlyCannonWithoutTarget(BallType::general, [](Ball& r) {
    r.ballCount = 3;
    r.cd = 1.5f;
  });
  auto& general = static_cast<GeneralBallDeckModel&>(Cannon(BallType::general));
  const auto firings = Firings(ShotsPerFrame(60 * 5));
  // Cooldowns end near frames 90, 180, 270; the second finds the first burst running.
  ASSERT_GE(firings.size(), 4u);
  const int first = firings[0].first;
  EXPECT_NEAR(first, 91, 1) << "one frame after the first cooldown";
  EXPECT_NEAR(firings[1].first - first, 60, 1);
  EXPECT_NEAR(firings[2].first - first, 120, 2);  // each tick restarts its second, so frames add up
  EXPECT_NEAR(firings[3].first, 181 + 90, 2) << "the next burst starts at the third cooldown";
  for (const auto& [frame, count] : firings) EXPECT_EQ(count, 1);
  (void)general;
}

TEST_F(CannonTest, AGeneralBurstThatEndsOnAMapEndFreesItsHandleAndTheNextCooldownBursts) {
  OnlyCannonWithoutTarget(BallType::general, [](Ball& r) {
    r.ballCount = 5;
    r.cd = 0.5f;
  });
  auto& general = static_cast<GeneralBallDeckModel&>(Cannon(BallType::general));
  ASSERT_TRUE(harness->runUntil([&] { return general.Bursting(); }, 1.f));
  BaseEventArgs next(EnumEventType::Event_Game_Next);
  Cannon(BallType::general).Stop(next);
  EXPECT_FALSE(general.Bursting());
  ASSERT_TRUE(harness->runUntil([&] { return general.Bursting(); }, 1.f)) << "the next cooldown bursts";
}

TEST_F(CannonTest, AFrameOfTwoAndAHalfCooldownsFiresOnceAndCarriesTheRest) {
  OnlyCannonWithoutTarget(BallType::ice, [](Ball& r) { r.cd = 0.1f; });
  BallDeckModel& ice = Cannon(BallType::ice);
  const float before = ice.Time();
  const int shots = ShotsFiredSoFar();
  harness->step(0.25f - before);  // 2.5 cooldowns counted in one frame
  EXPECT_EQ(ShotsFiredSoFar() - shots, 1);
  EXPECT_NEAR(ice.Time(), 0.15f, 1e-5f) << "the surplus stays";
  harness->step(kFrame);
  EXPECT_EQ(ShotsFiredSoFar() - shots, 2) << "the next counting frame fires again";
}

TEST_F(CannonTest, NoCannonCountsOutsideTheFight) {
  StartLevel();
  NoTarget();
  OnlyCannons({BallType::ice});
  BaseEventArgs exit(EnumEventType::Event_Game_Exit);
  EventDispatcher::Instance()->TriggerEvent(exit);
  const int shots = ShotsFiredSoFar();
  const float t = Cannon(BallType::ice).Time();
  harness->runFor(3.f);
  EXPECT_EQ(ShotsFiredSoFar(), shots);
  EXPECT_FLOAT_EQ(Cannon(BallType::ice).Time(), t);
}

TEST_F(CannonTest, ASpeedPropCutsThePlayersCooldownButNotARivals) {
  StartLevel();
  OnlyCannons({BallType::general, BallType::laser});
  PropCtrl::Instance()->UsePropBegin(PropType::batteryUpSpeed, 0.5f);
  EventArgsTwo<PropType, float> use(EnumEventType::Event_Prop_Useing, PropType::batteryUpSpeed, 10.f);
  EventDispatcher::Instance()->TriggerEvent(use);
  EXPECT_FLOAT_EQ(Cannon(BallType::general).Cd(), 0.5f * Record(BallType::general).cd);

  Deck().Init("laser-2");
  BallDeckModel& rival = Cannon(BallType::laser);
  EXPECT_FALSE(Cannon(BallType::general).InPlay()) << "absent from the rival's list";
  ASSERT_TRUE(rival.InPlay());
  EXPECT_EQ(rival.BallRecord()->lv, 2);
  const float plain = rival.BallRecord()->cd;
  EXPECT_FLOAT_EQ(rival.Cd(), plain);
  EventDispatcher::Instance()->TriggerEvent(use);
  EventArgsOne<BallType> upgrade(EnumEventType::Event_MainPage_UpgradeBattery, BallType::laser);
  EventDispatcher::Instance()->TriggerEvent(upgrade);
  EXPECT_FLOAT_EQ(rival.Cd(), plain) << "player data never reaches a rival's cannon";
  EXPECT_EQ(rival.BallRecord()->lv, 2);
}

TEST_F(CannonTest, AnUnlockedCannonFiresInItsFirstCountingFrame) {
  StartLevel();
  NoTarget();
  OnlyCannons({});
  Players().player().ballDecks.set(BallType::ice, 1);
  const int shots = ShotsFiredSoFar();
  EventArgsTwo<BallType, engine::Vector3> unlock(EnumEventType::Event_MainPage_UnlockBattery, BallType::ice,
                                                 engine::Vector3::zero());
  EventDispatcher::Instance()->TriggerEvent(unlock);
  EXPECT_TRUE(Cannon(BallType::ice).InPlay());
  harness->step(kFrame);
  EXPECT_EQ(ShotsFiredSoFar() - shots, 1);
}

// Duration 1 s, length 3: thirty steps of 0.1f sum to 2.9999993, so the line grows a 31st time.
TEST_F(CannonTest, TheTurnLineGrowsATenthAFrameHoldsThenRetracts) {
  TurnBallDeckModel& turn = OneSecondTurnOfThreeUnits();
  harness->step(kFrame);
  turn.Fire();
  std::vector<float> lengths;
  for (int i = 0; i < 100 && (turn.IsMove() || lengths.empty()); ++i) {
    harness->step(kFrame);
    lengths.push_back(turn.Length());
  }
  EXPECT_FLOAT_EQ(lengths[0], 0.1f);
  EXPECT_FLOAT_EQ(lengths[29], 2.9999993f);
  EXPECT_FLOAT_EQ(lengths[30], 3.0999994f);
  EXPECT_FLOAT_EQ(lengths[58], lengths[30]) << "held until one second";
  EXPECT_LT(lengths[61], lengths[30]);
  EXPECT_FALSE(turn.IsMove());
  EXPECT_FALSE(turn.HeadShown());
  EXPECT_FLOAT_EQ(lengths.back(), 0.f);
  EXPECT_NEAR(static_cast<int>(lengths.size()), 60 + 31, 2);
}

TEST_F(CannonTest, ABossPartTouchingTheTurnHeadHoldsTheLine) {
  TurnBallDeckModel& turn = OneSecondTurnOfThreeUnits();
  turn.Fire();
  harness->steps(5);
  const auto part = EventDispatcher::Instance()->AddListener(
      EnumEventType::Event_BossSkill_Trigger, Listener::lambda([](BaseEventArgs& args) {
        static const std::vector<std::any> any{0};
        static_cast<BossTriggerArgs&>(args).param2(any);
      }));
  harness->step(kFrame);  // the answer comes after this frame's growth
  const float held = turn.Length();
  harness->steps(10);
  EXPECT_FLOAT_EQ(turn.Length(), held);
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_BossSkill_Trigger, part);
  harness->steps(2);  // the last answer still holds the first frame after it
  EXPECT_GT(turn.Length(), held);
}

TEST_F(CannonTest, RepeatedTurnFiresKeepOneSpinAndAMapEndStopsEverything) {
  OnlyCannonWithoutTarget(BallType::turn, [](Ball& r) { r.cd = 100.f; });
  auto& turn = static_cast<TurnBallDeckModel&>(Cannon(BallType::turn));
  const int tweensBefore = engine::TweenManager::current()->activeCount();
  for (int i = 0; i < 100; ++i) turn.Fire();
  harness->step(kFrame);
  EXPECT_EQ(engine::TweenManager::current()->activeCount() - tweensBefore, 1);
  BaseEventArgs next(EnumEventType::Event_Game_Next);
  EventDispatcher::Instance()->TriggerEvent(next);
  harness->step(kFrame);
  EXPECT_FALSE(turn.Spinning());
  EXPECT_FALSE(turn.HeadShown());
  EXPECT_FALSE(turn.IsMove());
  EXPECT_FLOAT_EQ(turn.Length(), 0.f);
}

}  // namespace
}  // namespace battletest
