// The map controller: the contact march, the power factor, the cell registry, random points on a circle,
// and what a level build starts besides the map (music, banner, analytics).
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "battle/boss/ChildTrigger.h"
#include "battle/map/MapModel.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace battletest {
namespace {

using engine::Vector3;

// Tests of the map controller on the battle fixture. StartLevel goes straight to a running level;
// tests that need their own map rows, or a view of the build itself, call SetMaps, Boot and
// Game().Init in that order.
class MapCtrlTest : public BattleFixture {};

TEST_F(MapCtrlTest, TheContactMarchStopsAtTheFirstSolidSampleOrPastTheCentre) {
  StartLevel();  // a 64 px disc of radius 30 px (0.3 units) at the origin; the layers turn
  // The march moves 0.03 units a step towards the centre and takes its first sample after a step,
  // not at the start: 0.1 - 0.03 = 0.07.
  const Vector3 inside = Maps().CellContactPoint(Vector3(0.1f, 0.f, 0.f), false);
  EXPECT_NEAR(inside.x, 0.07f, 1e-5f) << "from inside the disc: the first sample, three pixels in";
  const Vector3 outside = Maps().CellContactPoint(Vector3(2.f, 0.f, 0.f), false);
  // From 2.0, step 56 samples 0.32, just off the 0.3 disc, and step 57 samples 0.29. The bounds
  // are about one step wide, so rounding over many steps does not matter.
  EXPECT_LT(outside.x, 0.31f);
  EXPECT_GT(outside.x, 0.26f) << "from outside: the first sample on the disc";

  engine::Vector2Int pixel;
  // The point the march returns has to count as a hit for the cell as well, or a shot stopped
  // there would erase nothing. Only the answer is checked, not the pixel.
  EXPECT_TRUE(Cell()->OnTrigger(outside, pixel));
}

TEST_F(MapCtrlTest, AMarchOverClearPixelsEndsOneStepPastTheCentre) {
  // Base and core are both clear, so no sample can stop the march and only the centre ends it.
  SetMaps({MapRow(1, {{"cellInfo", "clear64-1-1"}, {"centerInfo", "clear8-1-1"}})});
  StartLevel();
  // Steps of 0.03 from 1.0 reach 0.01 after 33 and -0.02 after 34, the first sample past the
  // centre.
  const Vector3 p = Maps().CellContactPoint(Vector3(1.f, 0.f, 0.f), false);
  EXPECT_LT(p.x, 0.f);
  EXPECT_GT(p.x, -0.031f);
}

// A start with no direction in the map's plane would never move nor pass the centre.
TEST_F(MapCtrlTest, MarchesWithoutADirectionOrWithoutACellReturnTheStart) {
  StartLevel();
  // All three have x = y = 0; the height in z must not be taken for a direction.
  const Vector3 starts[] = {Vector3(0.f, 0.f, 0.f), Vector3(0.f, 0.f, 5.f), Vector3(0.f, 0.f, -1e-4f)};
  for (Vector3 start : starts) EXPECT_TRUE(Maps().CellContactPoint(start, true) == start);
  // The start at (2, 0, 0) has a good direction, so only the missing cell can explain its return.
  Maps().ClearCellModel();
  EXPECT_TRUE(Maps().CellContactPoint(Vector3(2.f, 0.f, 0.f), true) == Vector3(2.f, 0.f, 0.f));
}

TEST_F(MapCtrlTest, BossPartsStopTheMarchOnlyWhenAsked) {
  Boot();
  Game().Init(1);
  RunUntilFighting();
  // A boss part two units wide over the middle, collected as a level's start collects its parts.
  engine::SceneObject* part = engine::SceneObject::create("part", &Maps().CurrentMapModel()->transform());
  // Inactive while its components are added, so that the trigger's skeleton handle is set before
  // the part is first active.
  part->setActive(false);
  auto* skeleton = part->addComponent<engine::SkeletonPlayer>();
  part->addComponent<engine::BoxCollider2D>()->size = engine::Vector2(2.f, 2.f);
  part->addComponent<ChildTrigger>()->_skeletonAnimation = engine::Handle<engine::SkeletonPlayer>(skeleton);
  part->setActive(true);
  // A world pose at the origin without rotation: the box then spans -1 to 1 on both axes, whatever
  // the map's own pose.
  part->transform().setPositionAndRotation(Vector3(), engine::Quaternion::identity());
  // The part was made after the level had started, so the parts are collected again here.
  Maps().FindTrigger();
  // 33 steps from 2.0 give 1.01, still outside the box; the 34th gives 0.98. Without the flag the
  // march goes through the part to the disc.
  EXPECT_NEAR(Maps().CellContactPoint(Vector3(2.f, 0.f, 0.f), true).x, 0.98f, 1e-4f);
  EXPECT_LT(Maps().CellContactPoint(Vector3(2.f, 0.f, 0.f), false).x, 0.31f);
}

TEST_F(MapCtrlTest, ThePowerFactorFollowsTheLevelsReferenceAndIsNeverNegative) {
  struct Case {
    Json fields;  // the player's power level is 1
    float factor;
    float ratio;
  };
  // The distance between deckMaxLv and the player's level 1 is multiplied and capped: 5 is four
  // levels above, 4 * 0.1 = 0.4 capped at 0.25, so 1 - 0.25 = 0.75; -9 is ten below, 10 * 0.3 = 3
  // capped at 0.5, so 1.5. An eraseMul of 1.5 would give -0.5 and is held at 0. The ratio is the
  // factor kept within 0.8 and 1.1 on these rows.
  const Case cases[] = {
      {{{"deckMaxLv", 1}, {"eraseMul", 0.1}}, 0.9f, 0.9f},
      {{{"deckMaxLv", 5}, {"cutlvMul", 0.1}, {"cutMax", 0.25}}, 0.75f, 0.8f},
      {{{"deckMaxLv", 3}, {"cutlvMul", 0.25}, {"cutMax", 1.0}}, 0.5f, 0.8f},
      {{{"deckMaxLv", 0}, {"addlvMul", 0.3}, {"addMax", 0.5}}, 1.3f, 1.1f},
      {{{"deckMaxLv", -9}, {"addlvMul", 0.3}, {"addMax", 0.5}}, 1.5f, 1.1f},
      {{{"eraseMul", 1.5}}, 0.f, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.dump());
    // Each row gets a fresh fixture by hand, as the framework sets one up only once per test.
    TearDown();
    SetUp();
    SetMaps({MapRow(1, c.fields)});
    Boot();
    Game().Init(1);
    EXPECT_FLOAT_EQ(Maps().MapFactor(), c.factor);
    EXPECT_FLOAT_EQ(Maps().BallRatio(), c.ratio);
  }
}

TEST_F(MapCtrlTest, TheCellRegistryHoldsTheOneCellOfTheLevel) {
  StartLevel();
  EXPECT_EQ(Maps().CellCount(), 1);
  EXPECT_NE(Maps().GetCellModel(0), nullptr);
  EXPECT_EQ(Maps().GetCellModel(1), nullptr);
  EXPECT_EQ(Maps().GetCellModel(-1), nullptr);
  EXPECT_EQ(Maps().GetCellModelByType(CellType::general), Cell());
  EXPECT_EQ(Maps().GetCellModelByType(CellType::center), nullptr);
  Maps().AddCellModel(Cell());
  EXPECT_EQ(Maps().CellCount(), 1) << "no duplicates";
  Game().Init(2);
  EXPECT_EQ(Maps().CellCount(), 1) << "the next level starts a new registry";
}

TEST_F(MapCtrlTest, RandomPointsLieOnTheCircleAndDrawTheFloatBeforeTheSide) {
  StartLevel();
  for (int i = 0; i < 20; ++i) {
    engine::Random::initState(100 + i);
    // The expected draws, made from the same seed that RandomPos starts from below. Drawing the
    // side first would use up the stream in another order and give other values.
    const float x = engine::Random::range(-2.f, 2.f);
    const int side = engine::Random::range(0, 2);
    engine::Random::initState(100 + i);
    float angle = 0.f;
    const Vector3 p = Maps().RandomPos(angle, 2.f);
    EXPECT_FLOAT_EQ(p.x - Maps().CenterPos.x, x);
    EXPECT_EQ(p.y - Maps().CenterPos.y < 0.f, side == 0);
    // The drawn x fixes the height up to its sign: x = 1.2 leaves y = 1.6 or -1.6 at radius 2.
    EXPECT_NEAR(Vector3::distance(p, Maps().CenterPos), 2.f, 1e-4f);
    // The angle turns the up axis onto the point.
    const float rad = angle * 3.14159265f / 180.f;
    // Turning (0, 2) by the angle gives (-2 sin, 2 cos), so 90 degrees means (-2, 0): positive
    // angles turn counter-clockwise. p is compared without subtracting CenterPos, which relies on
    // a centre at the origin.
    EXPECT_NEAR(-std::sin(rad) * 2.f, p.x, 1e-3f);
    EXPECT_NEAR(std::cos(rad) * 2.f, p.y, 1e-3f);
  }
}

TEST_F(MapCtrlTest, ALevelBuildPlaysItsMusicShowsTheBannerAndReportsTheLevel) {
  SetMaps({MapRow(1), MapRow(2, {{"mapType", 2}, {"bossSkillIds", "1"}})});
  Boot();
  Game().Init(1);
  harness->runFor(14.f);
  EXPECT_TRUE(java->callsTo("showTreskBannerAd").empty()) << "the first banner waits 15 s";
  harness->runFor(1.5f);
  EXPECT_EQ(java->callsTo("showTreskBannerAd").size(), 1u);
  // No frame runs between this build and the next check, so the second banner has to come from the
  // build itself.
  Game().Init(2);
  EXPECT_EQ(java->callsTo("showTreskBannerAd").size(), 2u) << "later levels show it at once";
  EXPECT_EQ(Analytics("level"), (std::vector<std::string>{R"(TAEventPropertie(level,{"join":"1"}))",
                                                          R"(TAEventPropertie(level,{"join":"1"}))"}));
  std::vector<std::string> music;
  for (const auto& r : harness->audio())
    if (r.kind == engine::AudioRecord::Kind::Play) music.push_back(r.clip);
  // The mapType 2 of the second row selects the boss music. The whole list is compared, so any
  // other clip played would fail too.
  EXPECT_EQ(music, (std::vector<std::string>{"bg_general_music", "bg_boss_music"}));
}

}  // namespace
}  // namespace battletest
