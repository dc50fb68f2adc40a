// The satellites on a fought level: one per completed pass, the fly-in of new ones when the new-weapon
// window closes, the orbit, the interval upgrade, the shots, and the cap on an edited save.
#include <gtest/gtest.h>

#include <cmath>

#include "ArsenalFixture.h"
#include "battle/BattleEvents.h"

namespace battletest {
namespace {

class SatelliteTest : public ArsenalFixture {
 protected:
  MagneticCtrl& Satellites() { return *MagneticCtrl::Instance(); }
  // The level a player reaches after the given number of passes through the four test maps.
  static int LevelAfterPasses(int passes) { return 1 + 4 * passes; }
  void Passes(int passes) { Players().player().pveLv = LevelAfterPasses(passes); }
  // A fought level of a player with that many passes; the launcher is switched off.
  void StartWithPasses(int passes) {
    StartLevel();
    Players().IsOpenAutoBall = false;
    Passes(passes);
    Game().Init(-1);
    RunUntilFighting();
  }
};

TEST_F(SatelliteTest, EachPassEarnsOneSatelliteAtFourUnitsWhenTheMapStarts) {
  const struct {
    int passes;
    int satellites;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}};
  StartWithPasses(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passes);
    Passes(c.passes);
    Game().Init(-1);
    harness->step(kFrame);
    ASSERT_EQ(Satellites().Count(), c.satellites);
    for (MagneticModel* m : Satellites().Satellites()) {
      EXPECT_NEAR(engine::Vector3::distance(m->transform().position(), Maps().CenterPos), 4.f, 1e-3f);
      EXPECT_GE(m->Speed(), 15.f);
      EXPECT_LT(m->Speed(), 45.f);
    }
    EXPECT_EQ(static_cast<int>(Live<MagneticModel>().size()), c.satellites) << "the old ones went back";
  }
}

// A rival's level counts its own passes, whatever the player's are.
TEST_F(SatelliteTest, TheRivalModeGivesOneSatellitePerPassOfTheRivalsLevel) {
  StartWithPasses(0);
  Game().m_rankModelLv = LevelAfterPasses(2);
  GameChangeModelRivalArgs rank(EnumEventType::Event_Game_ChangeModel, GameModel::rank, false, "general-3");
  EventDispatcher::Instance()->TriggerEvent(rank);
  harness->step(kFrame);
  EXPECT_EQ(Satellites().Count(), 2);
}

TEST_F(SatelliteTest, AnEditedSaveWithThousandsOfPassesCapsTheSatellitesWithALogLine) {
  StartWithPasses(0);
  Passes(5000);
  Game().Init(-1);
  EXPECT_EQ(Satellites().Count(), MagneticCtrl::kMaxSatellites);
  bool logged = false;
  for (const auto& e : engine::Log::recorded())
    logged |= e.text.find("5000 satellites asked for, 1000 placed") != std::string::npos;
  EXPECT_TRUE(logged);
}

// The new-weapon window's icon at (2, -6): the new satellite starts there at scale 3, neither orbiting
// nor firing, and reaches its orbit point at scale 1 after a second.
TEST_F(SatelliteTest, ASatelliteEarnedDuringAMapFliesInFromTheWindowsIcon) {
  StartWithPasses(0);
  EXPECT_EQ(Satellites().Count(), 0);
  Passes(1);
  EventArgsOne<engine::Vector3> closed(EnumEventType::Event_NewWeapon_Close, engine::Vector3(2.f, -6.f, 5.f));
  EventDispatcher::Instance()->TriggerEvent(closed);
  ASSERT_EQ(Satellites().Count(), 1);
  MagneticModel* m = Satellites().Satellites()[0];
  EXPECT_FALSE(m->IsMoving());
  EXPECT_EQ(m->transform().position(), engine::Vector3(2.f, -6.f, 0.f));
  EXPECT_FLOAT_EQ(m->transform().localScale().x, 3.f);
  harness->runFor(0.5f);
  EXPECT_FALSE(m->IsMoving());
  harness->runFor(0.55f);
  EXPECT_TRUE(m->IsMoving());
  EXPECT_NEAR(engine::Vector3::distance(m->transform().position(), m->BornPos()), 0.f, 0.2f);
  EXPECT_FLOAT_EQ(m->transform().localScale().x, 1.f);
  EventDispatcher::Instance()->TriggerEvent(closed);
  EXPECT_EQ(Satellites().Count(), 1) << "none missing: nothing added";
}

TEST_F(SatelliteTest, AnIntervalLevelShortensEverySatellitesCooldownAtOnce) {
  StartWithPasses(2);
  SatelliteRow().cd = 4.f;
  SetPower(PowerType::interval, 0.f);
  Game().Init(-1);
  for (MagneticModel* m : Satellites().Satellites()) EXPECT_FLOAT_EQ(m->CurrentCd(), 4.f);
  SetPower(PowerType::interval, 1.5f);
  RaisePowerUpgrade(PowerType::interval);
  for (MagneticModel* m : Satellites().Satellites()) EXPECT_FLOAT_EQ(m->CurrentCd(), 2.5f);
  RaisePowerUpgrade(PowerType::gravity);
  for (MagneticModel* m : Satellites().Satellites()) EXPECT_FLOAT_EQ(m->CurrentCd(), 2.5f);
}

// Row gravity 6 plus a gravity power of 2: 8 units a second straight to the centre.
TEST_F(SatelliteTest, AShotTravelsAtItsSpeedStraightToTheCentreAndErasesOnceWithAnAttack) {
  StartWithPasses(1);
  NoTarget();
  SatelliteRow().gravity = 6.f;
  SetPower(PowerType::gravity, 2.f);
  MagneticModel* m = Satellites().Satellites().at(0);
  m->Fire();
  auto shots = Live<MagneticBallModel>();
  ASSERT_EQ(shots.size(), 1u);
  MagneticBallModel* shot = shots[0];
  EXPECT_FLOAT_EQ(shot->Gravity(), 8.f);
  const engine::Vector3 start = shot->transform().position();
  harness->runFor(0.25f);
  const float travelled = engine::Vector3::distance(start, shot->transform().position());
  EXPECT_NEAR(travelled, 8.f * 0.26f, 0.2f);
  const engine::Vector3 toCentre = (Maps().CenterPos - start).normalized();
  const engine::Vector3 moved = (shot->transform().position() - start).normalized();
  EXPECT_GT(engine::Vector3::dot(toCentre, moved), 0.9999f);

  int attacks = 0;
  Listener count = Listener::lambda([&attacks](BaseEventArgs&) { ++attacks; });
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Map_Attack, count);
  int erases = 0;
  Listener erase = Listener::lambda([&erases](BaseEventArgs& a) {
    if (auto* e = dynamic_cast<EraseMaskArgs*>(&a); e && erases++ == 0) e->param3();
  });
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Cell_EraseMask, erase);
  harness->step(kFrame);
  EXPECT_EQ(attacks, 1);
  EXPECT_FALSE(shot->IsMoving());
  harness->runFor(0.1f);
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(ActiveNamed("fx_boom"), 0) << "no explosion";
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Map_Attack, count);
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Cell_EraseMask, erase);
}

// A missed shot crosses the centre and flies on; past the map's reach it goes back to the pool.
TEST_F(SatelliteTest, AMissedShotPastTheMapsReachGoesBackToThePool) {
  StartWithPasses(1);
  NoTarget();
  SatelliteRow().gravity = 6.f;
  SetPower(PowerType::gravity, 2.f);
  Satellites().Satellites().at(0)->Fire();
  auto shots = Live<MagneticBallModel>();
  ASSERT_EQ(shots.size(), 1u);
  MagneticBallModel* shot = shots[0];
  const float reach = Maps().BoundingRadius() + 1.f;
  ASSERT_GE(reach, 1.f) << "the map is measured";
  // From four units out, at 8 units a second: past the centre and beyond the reach well within the run.
  harness->runFor((4.f + reach) / 8.f + 0.5f);
  EXPECT_FALSE(shot->IsMoving());
  EXPECT_FALSE(shot->sceneObject().activeSelf());
}

// The shipped satellite row on a new player's first gravity level: the shots must move.
TEST_F(SatelliteTest, TheShippedRowGivesANewPlayersSatelliteShotsASpeed) {
  StartWithPasses(1);
  Satellites().Satellites().at(0)->Fire();
  ASSERT_FALSE(Live<MagneticBallModel>().empty());
  EXPECT_GT(Live<MagneticBallModel>()[0]->Gravity(), 0.f);
}

TEST_F(SatelliteTest, SatellitesOrbitAndFireOnlyWhileTheBattleRuns) {
  StartWithPasses(1);
  SatelliteRow().cd = 0.5f;
  SetPower(PowerType::interval, 0.f);
  Game().Init(-1);
  RunUntilFighting();
  NoTarget();
  MagneticModel* m = Satellites().Satellites().at(0);
  const int before = MagneticCtrl::ShotsSoFar();
  const engine::Vector3 p0 = m->transform().position();
  harness->runFor(2.05f);
  EXPECT_NEAR(MagneticCtrl::ShotsSoFar() - before, 4, 1);
  EXPECT_NE(m->transform().position(), p0) << "it circles";
  EXPECT_NEAR(engine::Vector3::distance(m->transform().position(), Maps().CenterPos), 4.f, 1e-3f);
  Game().Reset();
  const int paused = MagneticCtrl::ShotsSoFar();
  harness->runFor(2.f);
  EXPECT_EQ(MagneticCtrl::ShotsSoFar(), paused);
}

}  // namespace
}  // namespace battletest
