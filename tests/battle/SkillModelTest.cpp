// The special shots: the power rule, the flight of the base, and the models built on it.
#include <cmath>

#include "SkillFixture.h"
#include "battle/shots/ShotPower.h"
#include "battle/skills/LaserStarSkillModel.h"
#include "battle/skills/LavaSkillModel.h"
#include "battle/skills/OneHitSkillModel.h"
#include "battle/skills/RandomSkillModel.h"
#include "battle/skills/SkillCtrl.h"
#include "battle/skills/ThroughSkillModel.h"
#include "battle/skills/TimingSkillModel.h"
#include "engine/math/Random.h"

namespace battletest {
namespace {

using engine::Vector3;

class SkillModelTest : public SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    StartSkills();
  }

  static bool Active(const BaseSkillModel* m) { return m->sceneObject().activeInHierarchy(); }
  // Erase requests of one type sent from the frames after `from`.
  std::vector<EraseRecord> Since(size_t from, EnumEventType type = EnumEventType::Event_Cell_EraseMask) {
    std::vector<EraseRecord> out;
    for (size_t i = from; i < erases.size(); ++i)
      if (erases[i].type == type) out.push_back(erases[i]);
    return out;
  }
  void RunFrames(int n) { harness->steps(n); }
  void EndMap() {
    BaseEventArgs next(EnumEventType::Event_Game_Next);
    EventDispatcher::Instance()->TriggerEvent(next);
  }
  void SetActivity(float zoom, int activityPower) {
    // The mode stays set until a test puts pve back, so loops over several cases reset it before
    // each one. A step in this mode gives zoom x (power + activity power), cut to a whole number.
    Game().m_gameModel = GameModel::activity;
    auto para = std::make_shared<ActivityParaConfig>();
    para->zoomCoe = zoom;
    Game().m_activityParaConfig = para;
    Game().m_currentActivityPower = activityPower;
  }
  bool OverMap(Vector3 p) { return Maps().CellOnTrigger(p); }
};

TEST_F(SkillModelTest, ThePowerRuleCutsTowardZeroAndAddsTheActivityStep) {
  struct Case {
    float radius, bonus, coe;
    bool activity;
    float zoom;
    int activityPower;
    int32_t power;
  };
  // The cut shows in 20 + 5.5 = 25.5, which gives 25, and in -3.5, which gives -3 where rounding
  // down would give -4. The first activity case is 0.5 x (20 + 10) = 15.
  const Case cases[] = {
      {20.f, 0.f, 1.f, false, 0.f, 0, 20},   {20.f, 5.5f, 1.f, false, 0.f, 0, 25},
      {20.f, 0.f, 1.25f, false, 0.f, 0, 25}, {35.f, 1.f, 0.99f, false, 0.f, 0, 35},
      {20.f, 0.f, 1.f, true, 0.5f, 10, 15},  {20.f, 1.f, 1.5f, true, 1.1f, 3, 37},
      {-3.5f, 0.f, 1.f, false, 0.f, 0, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    SetPowerBonus(c.bonus);
    MapMgr::Instance()->bornDifficultyConfigs = {
        std::make_shared<BornDifficultyConfig>(BornDifficultyConfig{0, c.coe})};
    Game().m_gameModel = GameModel::pve;
    if (c.activity) SetActivity(c.zoom, c.activityPower);
    EXPECT_EQ(BaseSkillModel::SkillPower(c.radius), c.power);
  }
}

// 1.3f and 1.4f sit just below their decimals: in double the products fall under 26 and 7.
TEST_F(SkillModelTest, ASkillAndAShotOfTheSameRadiusEraseTheSame) {
  struct Case {
    int radius;
    float coe;
    bool activity;
    float zoom;
    int32_t power;
  };
  // In float 20 x 1.3f rounds to 26 before the cut, where the double product would be cut to 25.
  // The last case sends the same product through the activity zoom.
  const Case cases[] = {{20, 1.3f, false, 0.f, 26}, {5, 1.4f, false, 0.f, 7}, {20, 1.f, true, 1.3f, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius * 100 + static_cast<int>(c.activity));
    MapMgr::Instance()->bornDifficultyConfigs = {
        std::make_shared<BornDifficultyConfig>(BornDifficultyConfig{0, c.coe})};
    Game().m_gameModel = GameModel::pve;
    if (c.activity) SetActivity(c.zoom, 0);
    EXPECT_EQ(BaseSkillModel::SkillPower(static_cast<float>(c.radius)), c.power);
    // The ordinary shots compute their power in a function of their own, which has to round in the
    // same way.
    EXPECT_EQ(ShotPower(c.radius), c.power);
  }
}

TEST_F(SkillModelTest, AShotFliesInFiveSubStepsAndLeavesAtItsFirstOpaquePixel) {
  SetRow(SkillType::littleStar, 12.f, 20.f);
  BaseSkillModel* shot = Launch(SkillType::littleStar);
  EXPECT_FLOAT_EQ(shot->transform().localScale().x, 1.5f * Maps().BallRatio());
  EXPECT_EQ(SoundCount("skillfire"), 1);
  RunFrames(1);
  ASSERT_EQ(erases.size(), 5u);
  EXPECT_EQ(bossTriggers, 5);
  const float sub = 0.2f * 12.f * harness->dt();
  for (size_t i = 1; i < erases.size(); ++i)
    EXPECT_NEAR(Vector3::distance(erases[i].pos, erases[i - 1].pos), sub, 1e-4f);
  EXPECT_EQ(erases[0].power, 20.f);
  ASSERT_TRUE(harness->runUntil([&] { return !Active(shot); }, 2.f));
  ASSERT_EQ(mapAttacks.size(), 1u);
  EXPECT_EQ(mapAttacks[0], erases.back().pos) << "no request after the one that erased";
  EXPECT_EQ(engine::SceneObject::findAllWithTag("Boom").size(), 1u) << "the little star bursts";
}

TEST_F(SkillModelTest, BossAnswersAbsorbOrSlowTheShot) {
  struct Case {
    const char* name;
    float slow;  // factor of the zone, met on the first three sub-steps only
  };
  for (const Case& c : {Case{"half", 0.5f}, Case{"stopped", 0.f}}) {
    SCOPED_TRACE(c.name);
    erases.clear();
    int asked = 0;
    bossAnswer = [&](Vector3) -> std::optional<std::vector<std::any>> {
      // The zone covers the first three sub-steps, yet the spacing of the last two out of fifteen
      // is still slowed: a factor holds after the zone is left. With 0 the shot hangs in place and
      // goes on asking.
      if (++asked > 3) return std::nullopt;
      return Slow(c.slow);
    };
    BaseSkillModel* shot = Launch(SkillType::littleStar);
    RunFrames(3);
    ASSERT_EQ(erases.size(), 15u) << "both events every sub-step, however slow";
    const float sub = 0.2f * 10.f * harness->dt();
    EXPECT_NEAR(Vector3::distance(erases[14].pos, erases[13].pos), sub * c.slow, 1e-5f) << "the factor stays";
    EXPECT_FLOAT_EQ(shot->SlowSpeed(), c.slow);
    EXPECT_TRUE(Active(shot));
    EndMap();
    // The script refers to variables of this pass of the loop, so it is taken away before they go
    // out of scope.
    bossAnswer = nullptr;
  }
}

TEST_F(SkillModelTest, AnAbsorbedShotStillSendsThatSubStepsEraseAndThenStops) {
  BaseSkillModel* shot = Launch(SkillType::littleStar);
  Vector3 absorbedAt;
  bossAnswer = [&](Vector3 p) -> std::optional<std::vector<std::any>> {
    if (!OverMap(p)) return std::nullopt;
    // The shot must be gone after one such answer, so this is the place where it was swallowed.
    absorbedAt = p;
    return std::vector<std::any>{};
  };
  const int clearBefore = ClearPixels();
  ASSERT_TRUE(harness->runUntil([&] { return !Active(shot); }, 2.f));
  EXPECT_FALSE(shot->IsMove());
  EXPECT_EQ(erases.back().pos, absorbedAt);
  EXPECT_GT(ClearPixels(), clearBefore);
  // Whatever arrives after this would come from a shot that still moves inside the pool.
  const size_t sent = erases.size();
  RunFrames(5);
  EXPECT_EQ(erases.size(), sent);
}

TEST_F(SkillModelTest, TheMapEndPoolsEveryObjectOnce) {
  SetRow(SkillType::through, 0.f, 20.f);
  BaseSkillModel* pooled = Launch(SkillType::through);
  Launch(SkillType::through);
  BaseEventArgs stop(EnumEventType::Event_Game_Next);
  // Puts this copy into the pool ahead of the map end; it is the one that must not be put back a
  // second time.
  pooled->Stop(stop);
  Launch(SkillType::timing);
  Launch(SkillType::laserStar);
  RunFrames(2);
  const int despawns = Pool().despawns;
  // Live at this point are one through shot, one timing bomb and one laser star, hence 3 returns.
  // The second raise must add none.
  EndMap();
  EndMap();
  EXPECT_TRUE(ActiveSkills().empty());
  EXPECT_EQ(Pool().despawns - despawns, 3) << "the copy already in the pool stays there";
  EXPECT_TRUE(mapAttacks.empty()) << "flying objects leave without a map hit";
  // A pooled copy comes back out as one live object per take.
  BaseSkillModel* a = Launch(SkillType::through);
  BaseSkillModel* b = Launch(SkillType::through);
  // A copy returned twice would sit in the pool twice and be handed out for both calls.
  EXPECT_NE(a, b);
  EXPECT_TRUE(Active(a) && Active(b));
}

TEST_F(SkillModelTest, AThroughShotRunsOnForAFifthOfASecondAndNeverShakesTheMap) {
  auto* shot = Launch<ThroughSkillModel>(SkillType::through);
  const int clear = ClearPixels();
  ASSERT_TRUE(harness->runUntil([&] { return ClearPixels() > clear; }, 2.f));
  // The clock starts at the first cleared pixel, and two frames of slack cover the frame in which
  // each end is noticed.
  const float firstHit = engine::Time::time();
  const size_t atHit = erases.size();
  ASSERT_TRUE(harness->runUntil([&] { return !Active(shot); }, 1.f));
  EXPECT_NEAR(engine::Time::time() - firstHit, ThroughSkillModel::kRunOut, 2.f * harness->dt());
  // At five requests a frame, more than 20 means it flew on for over four frames.
  EXPECT_GT(erases.size(), atHit + 20) << "it keeps flying and erasing";
  EXPECT_TRUE(mapAttacks.empty());
  EXPECT_EQ(engine::SceneObject::findAllWithTag("Boom").size(), 1u);
}

TEST_F(SkillModelTest, AStickingBombIsSlowedOnlyWhenItIsTheRandomKind) {
  struct Case {
    SkillType kind;
    float expectedShare;  // of the frame's travel; the first sub-step moves before the zone answers
  };
  // A random bomb slowed to half covers 0.2 at full speed and 0.8 x 0.5 = 0.4 at half, 0.6 of the
  // frame's travel. The timing bomb ignores the answer and covers all of it.
  for (const Case& c : {Case{SkillType::timing, 1.f}, Case{SkillType::random, 0.2f + 0.8f * 0.5f}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    bossAnswer = [](Vector3) -> std::optional<std::vector<std::any>> { return Slow(0.5f); };
    BaseSkillModel* bomb = Launch(c.kind);
    const Vector3 start = bomb->transform().position();
    RunFrames(1);
    EXPECT_NEAR(Vector3::distance(bomb->transform().position(), start),
                10.f * harness->dt() * c.expectedShare, 1e-4f);
    EXPECT_TRUE(erases.empty()) << "no erase during the flight";
    // Even at half speed, 5 units a second, the 4.1 units to the edge take under a second.
    ASSERT_TRUE(harness->runUntil([&] { return !bomb->IsMove(); }, 3.f));
    EXPECT_TRUE(OverMap(bomb->transform().position()));
    ASSERT_EQ(mapIns.size(), 1u);
    EXPECT_EQ(mapIns[0], &bomb->transform());
    EndMap();
    bossAnswer = nullptr;
    mapIns.clear();
  }
}

TEST_F(SkillModelTest, ATimingBombExplodesThreeSecondsAfterSticking) {
  auto* bomb = Launch<TimingSkillModel>(SkillType::timing);
  ASSERT_TRUE(harness->runUntil([&] { return !bomb->IsMove(); }, 3.f));
  const Vector3 stuck = bomb->transform().position();
  // 2.9 s without a request and one within the next 0.2 s put the explosion at about 3 s.
  harness->runFor(2.9f);
  EXPECT_TRUE(erases.empty());
  EXPECT_TRUE(Active(bomb));
  harness->runFor(0.2f);
  ASSERT_EQ(erases.size(), 1u);
  EXPECT_EQ(erases[0].power, 20.f);
  EXPECT_FALSE(Active(bomb));
  // The map turns under the bomb, carrying it round at its distance from the centre.
  ASSERT_EQ(mapAttacks.size(), 1u);
  EXPECT_NEAR(Vector3::distance(mapAttacks[0], Centre()), Vector3::distance(stuck, Centre()), 1e-3f);
}

TEST_F(SkillModelTest, ARandomBombErasesWithItsPowerTimesTheLastRoll) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    // Six seeds give six repeatable sequences of rolls; the seed is set before the launch so that
    // every draw of the bomb follows it.
    engine::Random::initState(seed);
    erases.clear();
    auto* bomb = Launch<RandomSkillModel>(SkillType::random);
    ASSERT_TRUE(harness->runUntil([&] { return !bomb->IsMove(); }, 3.f));
    harness->runFor(2.9f);
    EXPECT_TRUE(erases.empty()) << "six rolls half a second apart come first";
    ASSERT_TRUE(harness->runUntil([&] { return !erases.empty(); }, 0.5f));
    ASSERT_EQ(erases.size(), 1u);
    // The base power is 20, so dividing by it gives back the roll, a whole number from 1 to 4.
    const float n = erases[0].power / 20.f;
    EXPECT_EQ(n, std::floor(n));
    EXPECT_GE(n, 1.f);
    EXPECT_LE(n, 4.f);
    // The text is read after the bomb has gone back to the pool; the object still exists there
    // with its last number.
    engine::SceneText* text =
        bomb->sceneObject().transform().find("txt")->sceneObject().getComponent<engine::SceneText>();
    EXPECT_EQ(text->text, std::to_string(static_cast<int>(n)));
    EXPECT_FALSE(Active(bomb));
  }
}

TEST_F(SkillModelTest, ALavaGrowsByATenthAndBurnsFiveForcedCircles) {
  struct Case {
    const char* name;
    bool activity;
    std::vector<float> burns;
  };
  // Activity 0.5 x (p + 10): 100 -> 55 at start, 55 -> 32 once more; landing 32 -> 35 -> 22.
  const Case cases[] = {{"pve", false, {121, 133, 146, 160, 176}}, {"activity", true, {24, 26, 28, 30, 33}}};
  // In pve 100 has become 110 by the landing, then each burn adds a tenth and is cut: 121, 133.1
  // to 133, 146.3 to 146, 160.6 to 160, 176. The activity run starts its burns from 22: 24, 26,
  // 28, 30, 33.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game().m_gameModel = GameModel::pve;
    if (c.activity) SetActivity(0.5f, 10);
    SetRow(SkillType::lava, 10.f, 100.f);
    erases.clear();
    auto* lava = Launch<LavaSkillModel>(SkillType::lava);
    ASSERT_TRUE(harness->runUntil([&] { return lava->Landed(); }, 2.f));
    if (!c.activity) {
      EXPECT_EQ(lava->Power(), 110);
    }
    ASSERT_TRUE(harness->runUntil([&] { return !Active(lava); }, 3.f));
    const auto burns = ErasesOf(EnumEventType::Event_Cell_EraseMask_Tex);
    std::vector<float> powers;
    for (const auto& b : burns) {
      powers.push_back(b.power);
      EXPECT_FALSE(b.withCallback);
    }
    EXPECT_EQ(powers, c.burns);
    EXPECT_FALSE(Active(lava));
    // Cleared on leaving, or the next use of the pooled object would begin as if landed.
    EXPECT_FALSE(lava->Landed());
    EXPECT_TRUE(mapAttacks.empty());
  }
}

TEST_F(SkillModelTest, AnAbsorbedLavaStaysInThePool) {
  bossAnswer = [this](Vector3 p) -> std::optional<std::vector<std::any>> {
    if (!OverMap(p)) return std::nullopt;
    return std::vector<std::any>{};
  };
  auto* lava = Launch<LavaSkillModel>(SkillType::lava);
  ASSERT_TRUE(harness->runUntil([&] { return !Active(lava); }, 2.f));
  // A landed lava finishes its burns within 3 s, as the test above requires, so a landing that was
  // merely late would show up here.
  harness->runFor(3.f);
  EXPECT_FALSE(lava->Landed());
  EXPECT_TRUE(mapIns.empty());
  EXPECT_TRUE(ErasesOf(EnumEventType::Event_Cell_EraseMask_Tex).empty());
  EXPECT_TRUE(engine::TemplatePool::shared().isFree(&lava->sceneObject()));
}

class LaserStarTest : public SkillModelTest, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    // Skips SkillModelTest::SetUp, which would start the level before the changed maps are in
    // place.
    SkillFixture::SetUp();
    // A level whose erase factor is cut by that much has that shot ratio.
    SetMaps(SkillMaps({{"eraseMul", 1.f - GetParam()}}));
    StartSkills();
  }
};

TEST_P(LaserStarTest, TheBeamReachesItsContactPointAtEveryFiring) {
  ASSERT_NEAR(Maps().BallRatio(), GetParam(), 1e-5f);
  auto* star = Launch<LaserStarSkillModel>(SkillType::laserStar, "", 4.f);
  EXPECT_NEAR(Vector3::distance(star->transform().position(), Centre()), 7.f, 1e-4f);
  EXPECT_EQ(star->Beam()->localScale(), Vector3::zero());
  EXPECT_EQ(SoundCount("laserStar"), 1);
  struct Firing {
    Vector3 from, contact;
    float beamY;
  };
  std::vector<Firing> firings;  // read inside the raise: the star moves on in the same frame
  EventDispatcher::Instance()->AddListener(
      EnumEventType::Event_Cell_EraseMask, Listener::lambda([&](BaseEventArgs&) {
        firings.push_back({star->transform().position(), star->ContactPos(), star->Beam()->localScale().y});
      }));
  ASSERT_TRUE(harness->runUntil([&] { return !Active(star); }, 5.f));
  ASSERT_EQ(firings.size(), 20u);
  for (const Firing& f : firings) {
    // The beam is a child of a star scaled by the shot ratio, so its local scale has to make up
    // for that. A distance of 1.08 gives 4 at ratio 1 and 5 at ratio 0.8.
    EXPECT_NEAR(f.beamY, Vector3::distance(f.from, f.contact) / 0.27f / GetParam(), 1e-3f);
    EXPECT_LE(Vector3::distance(f.contact, Centre()), 2.93f) << "the beam ends at the map";
  }
  EXPECT_EQ(erases[0].pos, firings[0].contact);
}

// At ratio 1 a beam that left the ratio out would still pass; 0.8 brings that to light.
INSTANTIATE_TEST_SUITE_P(ShotRatios, LaserStarTest, ::testing::Values(1.f, 0.8f));

TEST_F(SkillModelTest, ALaserStarPassesItsTargetCirclesAndFiresTwentyTimes) {
  auto* star = Launch<LaserStarSkillModel>(SkillType::laserStar, "", 4.f);
  const float started = engine::Time::time();
  ASSERT_TRUE(harness->runUntil([&] { return !star->Approaching(); }, 1.f));
  const Vector3 passed = star->transform().position() - Centre();
  EXPECT_LT(passed.y, 4.f);
  // Going 9 units a second, the star can overshoot radius 4 by at most one frame's travel before
  // it is seen to have passed.
  EXPECT_GT(passed.y, 4.f - 9.f * harness->dt() - 1e-4f);
  // It starts near 90 degrees and turns 25 in a second, well clear of the jump at 180.
  const float startAngle = std::atan2(passed.y, passed.x) * engine::math::Rad2Deg;
  harness->runFor(1.f);
  const Vector3 later = star->transform().position() - Centre();
  EXPECT_NEAR(later.magnitude(), passed.magnitude(), 1e-3f);
  EXPECT_NEAR(std::atan2(later.y, later.x) * engine::math::Rad2Deg - startAngle, 25.f, 0.5f)
      << "counter-clockwise";
  ASSERT_TRUE(harness->runUntil([&] { return !Active(star); }, 4.f));
  EXPECT_EQ(erases.size(), 20u);
  EXPECT_GE(engine::Time::time() - started, 4.f - 1e-3f);
  EXPECT_LE(engine::Time::time() - started, 4.4f) << "each firing may wait a frame more";
  ASSERT_FALSE(mapAttacks.empty()) << "a beam that erased shakes the map and the star goes on";
  EXPECT_EQ(mapAttacks[0], erases[0].pos);
}

TEST_F(SkillModelTest, TheBladeCuts401PointsInTheFrameOfItsStrike) {
  auto* blade = Launch<OneHitSkillModel>(SkillType::oneHit, "", 14.f);
  // Asked before the strike, because the cut clears the very edge this point lies on.
  const Vector3 contact = Maps().CellContactPoint(blade->transform().position(), false);
  ASSERT_TRUE(harness->runUntil([&] { return !erases.empty(); }, 1.f));
  ASSERT_EQ(erases.size(), 401u);
  // Every hundredth point is checked: 0, 2, 4, 6 and 8 units below the contact point, all within a
  // single frame.
  for (size_t k = 0; k < erases.size(); k += 100) {
    EXPECT_NEAR(Vector3::distance(erases[k].pos, contact + Vector3(0.f, -0.02f, 0.f) * static_cast<float>(k)),
                0.f, 1e-4f);
    EXPECT_EQ(erases[k].frame, erases[0].frame);
  }
  EXPECT_NEAR(erases.back().pos.y, contact.y - 8.f, 1e-3f);
  harness->runFor(0.2f);  // the cut reached the core: the level ends a second later
  // A strike that fired once more would show as a second set of 401.
  EXPECT_EQ(erases.size(), 401u);
  EXPECT_TRUE(Active(blade)) << "it stays until the map ends";
}

TEST_F(SkillModelTest, ABladeWithoutItsStrikeEventWaitsForTheMapEnd) {
  auto* blade = Launch<OneHitSkillModel>(SkillType::oneHit, "quietBlade", 14.f);
  // Three times the animation's length, so the blade is seen not to leave by itself when it has
  // played out.
  harness->runFor(3.f);
  EXPECT_TRUE(erases.empty());
  EXPECT_TRUE(Active(blade));
  EndMap();
  EXPECT_FALSE(Active(blade));
}

}  // namespace
}  // namespace battletest
