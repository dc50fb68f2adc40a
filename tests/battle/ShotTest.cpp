// The shots on their own: the sub-step handshake with the boss parts and the cells, the power from the
// tables, the special shots' timelines, the return to the pool; and a level won by the cannons alone.
#include <gtest/gtest.h>

#include <optional>

#include "CannonFixture.h"
#include "battle/boss/BossTriggerArgs.h"
#include "battle/shots/BallModel.h"
#include "battle/shots/EnergyModel.h"
#include "battle/shots/IceModel.h"
#include "battle/shots/LaserModel.h"
#include "battle/shots/LightModel.h"
#include "battle/shots/ShotPower.h"
#include "data/tables/PowerInfoMgr.h"
#include "data/tables/PrefabName.h"
#include "engine/template/TemplatePool.h"

namespace battletest {
namespace {

// Stands in for the cells and the boss parts: records every request and answers as the case says.
struct FakeTarget {
  struct Erase {
    engine::Vector3 at;
    float power;
    int frame;
  };
  std::vector<Erase> erases;
  std::vector<engine::Vector3> triggers;
  int attacks = 0;
  std::function<bool(engine::Vector3)> opaque = [](engine::Vector3) { return false; };
  // What a boss part answers at a point; nothing: no part there.
  std::function<std::optional<std::vector<std::any>>(engine::Vector3)> part;
  bool partBlocks = false;
  std::vector<Listener> listeners;

  void Listen() {
    EventDispatcher& events = *EventDispatcher::Instance();
    listeners.push_back(
        events.AddListener(EnumEventType::Event_Cell_EraseMask, Listener::lambda([this](BaseEventArgs& a) {
                             auto& e = static_cast<EraseMaskArgs&>(a);
                             erases.push_back({e.param1, e.param2, engine::Time::frameCount()});
                             if (opaque(e.param1) && e.param3) e.param3();
                           })));
    listeners.push_back(
        events.AddListener(EnumEventType::Event_BossSkill_Trigger, Listener::lambda([this](BaseEventArgs& a) {
                             auto& t = static_cast<BossTriggerArgs&>(a);
                             triggers.push_back(t.param1);
                             if (partBlocks) return t.param2({});
                             if (part)
                               if (auto answer = part(t.param1)) t.param2(*answer);
                           })));
    listeners.push_back(events.AddListener(EnumEventType::Event_Map_Attack,
                                           Listener::lambda([this](BaseEventArgs&) { ++attacks; })));
  }
  ~FakeTarget() {
    if (listeners.size() != 3) return;
    if (EventDispatcher* events = EventDispatcher::Instance()) {
      events->RemoveListener(EnumEventType::Event_Cell_EraseMask, listeners[0]);
      events->RemoveListener(EnumEventType::Event_BossSkill_Trigger, listeners[1]);
      events->RemoveListener(EnumEventType::Event_Map_Attack, listeners[2]);
    }
  }
};

class ShotTest : public CannonFixture {
 protected:
  // A booted game without a level: only the fake target answers.
  void BootWithoutLevel() {
    Boot();
    target.Listen();
  }
  std::shared_ptr<Ball> Record(float speed, int radius) {
    auto ball = std::make_shared<Ball>();
    ball->type = BallType::general;
    ball->speed = speed;
    ball->radius = radius;
    ball->ballCount = 3;
    ball->duration = 2.f;
    ball->fxScale = 1.f;
    return ball;
  }
  template <class M>
  M* Spawn(std::string_view path) {
    engine::SceneObject* o = engine::TemplatePool::shared().spawn(path);
    EXPECT_NE(o, nullptr);
    M* m = o->getComponent<M>();
    return m ? m : o->addComponent<M>();
  }
  // Up the y axis from the origin.
  template <class M>
  M* Fly(std::string_view path, std::shared_ptr<Ball> ball) {
    M* shot = Spawn<M>(path);
    shot->Init(engine::Vector3::zero(), 0.f, std::move(ball));
    return shot;
  }

  FakeTarget target;
};

TEST_F(ShotTest, FiveSubStepsAFrameEachAskingThePartsThenTheCellsAndNoneAfterAHit) {
  BootWithoutLevel();
  auto* shot = Fly<BallModel>(PrefabName::general, Record(6.f, 20));
  harness->step(0.1f);
  ASSERT_EQ(target.erases.size(), 5u);
  ASSERT_EQ(target.triggers.size(), 5u);
  // 0.2 * speed * delta per sub-step: five cover speed * delta.
  EXPECT_NEAR(target.erases[0].at.y, 0.12f, 1e-5f);
  EXPECT_NEAR(target.erases[4].at.y, 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(target.erases[0].power, static_cast<float>(ShotPower(20)));

  target.opaque = [](engine::Vector3 p) { return p.y > 0.7f; };
  harness->step(0.1f);
  EXPECT_EQ(target.erases.size(), 6u) << "the first sub-step's hit ends the flight";
  EXPECT_EQ(target.attacks, 1);
  EXPECT_FALSE(shot->sceneObject().activeSelf()) << "back in the pool";
}

TEST_F(ShotTest, ABlockingPartReturnsTheShotWithoutAHit) {
  BootWithoutLevel();
  target.partBlocks = true;
  auto* shot = Fly<BallModel>(PrefabName::general, Record(6.f, 20));
  harness->step(0.1f);
  EXPECT_FALSE(shot->sceneObject().activeSelf());
  EXPECT_EQ(target.erases.size(), 1u) << "the blocked sub-step still asks the cell";
  EXPECT_EQ(target.attacks, 0);
}

TEST_F(ShotTest, ASlowZoneHalvesEveryLaterSubStepAndLeavingItKeepsTheFactor) {
  BootWithoutLevel();
  target.part = [](engine::Vector3 p) -> std::optional<std::vector<std::any>> {
    if (p.y < 0.15f) return std::vector<std::any>{BossSkillPaper::slow, 0.5f};
    return std::nullopt;
  };
  auto* shot = Fly<BallModel>(PrefabName::general, Record(6.f, 20));
  harness->step(0.1f);
  ASSERT_EQ(target.erases.size(), 5u);
  EXPECT_NEAR(target.erases[1].at.y - target.erases[0].at.y, 0.06f, 1e-5f);
  EXPECT_NEAR(target.erases[4].at.y - target.erases[3].at.y, 0.06f, 1e-5f);
  EXPECT_FLOAT_EQ(shot->SlowSpeed(), 0.5f);
}

TEST_F(ShotTest, AtTimeScaleZeroNothingMovesButBothRequestsGoOutFiveTimes) {
  BootWithoutLevel();
  Fly<BallModel>(PrefabName::general, Record(6.f, 20));
  engine::Time::setTimeScale(0.f);
  harness->step();
  harness->step();
  engine::Time::setTimeScale(1.f);
  ASSERT_GE(target.erases.size(), 5u);
  for (const auto& e : target.erases) EXPECT_FLOAT_EQ(e.at.y, 0.f);
  EXPECT_EQ(target.triggers.size(), target.erases.size());
}

TEST_F(ShotTest, ShotPowerFollowsThePowerLineAndTheRebirthRows) {
  BootWithoutLevel();
  struct Case {
    int powerLv;
    int pveLv;  // four maps: level 5 is the first rebirth
    int radius;
    int power;
  };
  // Shipped power line: num 0 at level 1, 2 a level after; rebirth rows 1.0, 1.2, 1.5, 2.0.
  const Case cases[] = {{1, 1, 19, 19}, {3, 1, 19, 23}, {1, 5, 19, 22}, {3, 9, 19, 34}, {2, 13, 7, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.powerLv * 1000 + c.pveLv);
    PowerInfoMgr::Instance()->PowerUpgrade(PowerType::power, c.powerLv);
    Players().player().pveLv = c.pveLv;
    EXPECT_EQ(ShotPower(c.radius), c.power);
  }
}

// Each power the integer part of the shrunk ratio times the power before, in single precision.
TEST_F(ShotTest, AnIceShotShrinksItsPowerAtEveryEraseAndShattersAtTheTenth) {
  BootWithoutLevel();
  int radius = 1;
  while (ShotPower(radius) < 40) ++radius;
  ASSERT_EQ(ShotPower(radius), 40);
  target.opaque = [](engine::Vector3) { return true; };
  auto* ice = Fly<IceModel>(PrefabName::ice, Record(1.f, radius));
  harness->steps(3);
  std::vector<float> powers;
  for (const auto& e : target.erases) powers.push_back(e.power);
  EXPECT_EQ(powers, (std::vector<float>{40, 36, 28, 19, 11, 5, 1, 0, 0, 0}));
  EXPECT_FALSE(ice->IsMoving());
  EXPECT_FALSE(ice->sceneObject().activeSelf()) << "shattered and returned";
  EXPECT_EQ(target.attacks, 0);
}

TEST_F(ShotTest, AnEnergyShotDrillsAtThirtyPercentForHalfASecondThenBlastsOnce) {
  BootWithoutLevel();
  target.opaque = [](engine::Vector3 p) { return p.y > 0.3f; };
  auto* energy = Fly<EnergyModel>(PrefabName::energy, Record(3.f, 40));
  const int full = ShotPower(40);
  ASSERT_TRUE(harness->runUntil([&] { return !energy->sceneObject().activeSelf(); }, 3.f));
  ASSERT_FALSE(target.erases.empty());
  int firstHit = -1;
  for (const auto& e : target.erases)
    if (e.at.y > 0.3f && firstHit < 0) firstHit = e.frame;
  const auto& last = target.erases.back();
  EXPECT_FLOAT_EQ(last.power, static_cast<float>(full));
  for (size_t i = 0; i + 1 < target.erases.size(); ++i)
    EXPECT_FLOAT_EQ(target.erases[i].power, static_cast<float>(static_cast<int>(full * 0.3f)));
  EXPECT_NEAR(last.frame - firstHit, 30, 2) << "half a second of drilling";
  EXPECT_EQ(target.attacks, 1) << "only the blast reports a hit";
}

TEST_F(ShotTest, ABlockedEnergyShotBurstsWithoutAHit) {
  BootWithoutLevel();
  target.partBlocks = true;
  auto* energy = Fly<EnergyModel>(PrefabName::energy, Record(3.f, 40));
  ASSERT_TRUE(harness->runUntil([&] { return !energy->sceneObject().activeSelf(); }, 2.f));
  EXPECT_EQ(target.attacks, 0);
}

// Duration 1.9: ticks about 0.5, 1.0 and 1.5 s after the 2 s warm-up; the end comes before the fourth.
// (At exactly 2 s the end and the fourth tick meet, and summed frame times decide which is first.)
TEST_F(ShotTest, ABeamErasesEveryHalfSecondAfterItsWarmUpForItsDuration) {
  StartLevel();
  NoTarget();
  OnlyCannons({});
  target.Listen();
  auto* beam = Spawn<LaserModel>(PrefabName::laser);
  const int start = engine::Time::frameCount();
  auto record = Record(1.f, 20);
  record->duration = 1.9f;
  beam->Init(engine::Vector3(0.f, 4.f, 0.f), 180.f, record);
  beam->Show();
  harness->runFor(5.f);
  std::vector<int> ticks;
  for (const auto& e : target.erases) ticks.push_back(e.frame - start);
  ASSERT_EQ(ticks.size(), 3u) << testing::PrintToString(ticks);
  EXPECT_NEAR(ticks[0], 150, 2);
  EXPECT_NEAR(ticks[1], 180, 3);
  EXPECT_NEAR(ticks[2], 210, 4);
  EXPECT_FALSE(beam->sceneObject().activeSelf()) << "finished and returned";
}

TEST_F(ShotTest, AMapEndDuringTheWarmUpReturnsTheBeamAndNothingErases) {
  StartLevel();
  NoTarget();
  OnlyCannons({});
  target.Listen();
  auto* beam = Spawn<LaserModel>(PrefabName::laser);
  beam->Init(engine::Vector3(0.f, 4.f, 0.f), 180.f, Record(1.f, 20));
  beam->Show();
  harness->runFor(1.f);
  BaseEventArgs next(EnumEventType::Event_Game_Next);
  EventDispatcher::Instance()->TriggerEvent(next);
  EXPECT_FALSE(beam->sceneObject().activeSelf());
  harness->runFor(4.f);
  EXPECT_TRUE(target.erases.empty());
}

TEST_F(ShotTest, LightningStrikesBallCountTimesASecondApartThenFinishes) {
  StartLevel();
  NoTarget();
  OnlyCannons({});
  target.Listen();
  auto* light = Spawn<LightModel>(PrefabName::light);
  const int start = engine::Time::frameCount();
  light->Init(engine::Vector3(0.f, 4.f, 0.f), 180.f, Record(1.f, 20));
  harness->runFor(6.f);
  std::vector<int> strikes;
  for (const auto& e : target.erases) strikes.push_back(e.frame - start);
  ASSERT_EQ(strikes.size(), 3u);
  EXPECT_NEAR(strikes[0], 90, 2);
  EXPECT_NEAR(strikes[2] - strikes[0], 120, 4);
  EXPECT_FALSE(light->sceneObject().activeSelf());
}

// Straight shots past the map's reach that fly away can meet nothing more and go back to the pool; one
// beyond the edge that flies towards the map flies on.
TEST_F(ShotTest, AShotLeavingTheMapIsPooledAndOneHeadingInFliesOn) {
  StartLevel();
  const float radius = Maps().BoundingRadius();
  ASSERT_GT(radius, 0.f);
  const engine::Vector3 centre = Maps().CenterPos;
  struct Case {
    const char* name;
    float distance;  // above the centre
    float angle;     // 0 flies up, away from the map; 180 down, towards it
    bool kept;
  };
  const Case cases[] = {
      {"beyond the edge, flying away", radius + 1.5f, 0.f, false},
      {"beyond the edge, flying towards the map", radius + 1.5f, 180.f, true},
      {"inside the margin, flying away", radius + 0.5f, 0.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* shot = Spawn<BallModel>(PrefabName::general);
    shot->Init(centre + engine::Vector3(0.f, c.distance, 0.f), c.angle, Record(0.6f, 20));
    harness->step(kFrame);
    EXPECT_EQ(shot->sceneObject().activeSelf(), c.kept);
    EXPECT_EQ(shot->IsMoving(), c.kept);
    shot->ReturnPool();
  }
}

TEST_F(ShotTest, ALevelEndReturnsEveryFlyingShotAndNoneFliesIntoTheNextMap) {
  StartLevel();
  NoTarget();
  OnlyCannons({BallType::general, BallType::shot, BallType::ice, BallType::energy, BallType::rocket});
  for (BallType k : {BallType::general, BallType::shot, BallType::ice, BallType::energy, BallType::rocket}) {
    Ball& r = *Players().GetPlayerCurrentBall(k);
    r.cd = 0.05f;
    r.speed = 0.5f;  // slow: they are still flying at the end
  }
  Deck().Init("");
  harness->runFor(1.f);
  ASSERT_GT(FlyingShots().size(), 5u);
  BaseEventArgs next(EnumEventType::Event_Game_Next);
  EventDispatcher::Instance()->TriggerEvent(next);
  EXPECT_TRUE(FlyingShots().empty());
}

// A new player owns no cannon; the free general cannon is the first the guide has them take.
TEST_F(ShotTest, TheFirstCannonWinsALevelByShotsAlone) {
  StartLevel();
  OnlyCannons({BallType::general});
  const float money = Money();
  ASSERT_TRUE(harness->runUntil([this] { return Game().GetGameState() == GameState::next; }, 60.f));
  EXPECT_GT(Money(), money) << "every erase paid";
  EXPECT_EQ(calls.trace.back(), "levelEnd");
}

}  // namespace
}  // namespace battletest
