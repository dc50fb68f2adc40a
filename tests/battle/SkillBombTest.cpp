// The skills that throw bombs, carry them, or take patches out of the map: split, cluster, volcano,
// saucer, hole and their chips.
#include <cmath>
#include <set>

#include "SkillFixture.h"
#include "battle/skills/ChipModel.h"
#include "battle/skills/ClusterSkillChildModel.h"
#include "battle/skills/ClusterSkillModel.h"
#include "battle/skills/HoleSkillModel.h"
#include "battle/skills/SkillCtrl.h"
#include "battle/skills/SplitSkillChildModel.h"
#include "battle/skills/SplitSkillModel.h"
#include "battle/skills/UfoSkillModel.h"
#include "battle/skills/VolcanoSkillModel.h"
#include "engine/asset/Sprite.h"
#include "engine/math/Random.h"

namespace battletest {
namespace {

using engine::Vector3;

class SkillBombTest : public SkillFixture {
 protected:
  // The base writes the templates and map rows first; StartSkills then starts the level on them
  // and turns the recorders on.
  void SetUp() override {
    SkillFixture::SetUp();
    StartSkills();
  }
  // This hides the fixture's template of the same name inside this class, so Active(x) here asks
  // about one object instead of listing live ones.
  static bool Active(const engine::Behaviour* m) { return m->sceneObject().activeInHierarchy(); }
  static std::vector<SplitSkillChildModel*> Bombs() {
    std::vector<SplitSkillChildModel*> out;
    for (engine::SceneObject* o : engine::SceneObject::findAllWithTag("Bomb"))
      if (auto* b = o->getComponent<SplitSkillChildModel>()) out.push_back(b);
    return out;
  }
  void EndMap() {
    BaseEventArgs next(EnumEventType::Event_Game_Next);
    EventDispatcher::Instance()->TriggerEvent(next);
  }
};

TEST_F(SkillBombTest, SplitShotsBurstIntoThreeBombsAndBigSplitsOnceMore) {
  struct Case {
    SkillType kind;
    size_t hits;  // the shot's, then one per bomb
  };
  // A plain split gives 1 hit for the shot and 3 for its bombs, 4 in all. A big one lets those 3
  // throw 3 more apiece, so 9 are added and 13 expected.
  for (const Case& c : {Case{SkillType::split, 1 + 3}, Case{SkillType::bigSplit, 1 + 3 + 9}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    mapAttacks.clear();
    // The effect scale of 2 tells the generations apart: 2 x 0.8 = 1.6 is the scale the
    // grandchildren are recognised by.
    SetRow(c.kind, 10.f, 20.f, 2.f);
    BaseSkillModel* shot = Launch(c.kind);
    ASSERT_TRUE(harness->runUntil([&] { return !Active(shot); }, 2.f));
    const auto first = Bombs();
    ASSERT_EQ(first.size(), 3u);
    const int triggers = bossTriggers;
    bool sawGrandchild = false;
    ASSERT_TRUE(harness->runUntil(
        [&] {
          // Grandchildren live for just part of the wait, so the flag is gathered at every check.
          // The wait ends at the first check without a bomb, which means new bombs have to be out
          // by the time the last parent leaves.
          for (auto* b : Bombs()) sawGrandchild |= std::abs(b->FxScale() - 1.6f) < 1e-5f && !b->SecSplit();
          return Bombs().empty();
        },
        10.f));
    EXPECT_EQ(mapAttacks.size(), c.hits);
    EXPECT_EQ(sawGrandchild, c.kind == SkillType::bigSplit) << "grandchildren burst at 0.8 of their parent";
    EXPECT_EQ(bossTriggers, triggers) << "bombs ask no boss part";
  }
}

TEST_F(SkillBombTest, TheSplitShotLooksAtTheCellBeforeTheBossParts) {
  // A part swallowing the shot where the map begins still gets the bombs out.
  bossAnswer = [this](Vector3 p) -> std::optional<std::vector<std::any>> {
    // Off the map no part answers; the first point over the map is answered with an absorption.
    // Both things fall on the same sub-step, so a shot that asked the boss parts first would
    // vanish without bombs.
    if (!Maps().CellOnTrigger(p)) return std::nullopt;
    return std::vector<std::any>{};
  };
  BaseSkillModel* shot = Launch(SkillType::split);
  ASSERT_TRUE(harness->runUntil([&] { return !Active(shot); }, 2.f));
  EXPECT_EQ(Bombs().size(), 3u);
}

TEST_F(SkillBombTest, ABombRisesOutwardWhileDriftingThenFallsAndErases) {
  // The seed fixes the rise time and drift side, and the bomb is stepped by hand below, so no
  // frame of the harness moves it in between.
  engine::Random::initState(11);
  SplitSkillChildModel* bomb = SplitSkillChildModel::Take(SplitSkillChildModel::kTemplate);
  ASSERT_NE(bomb, nullptr);
  const Vector3 start = Centre() + Vector3(0.f, 4.f, 0.f);
  bomb->Init({start}, 10.f, 30.f, 1.f, true, false);
  EXPECT_FLOAT_EQ(bomb->transform().localScale().x, 0.5f * Maps().BallRatio());
  // Read before stepping, because the clock runs down during the rise and both the step count and
  // the height below are derived from its starting value.
  const float t0 = bomb->T();
  ASSERT_GE(t0, 0.5f);
  ASSERT_LE(t0, 1.f);
  const float h = engine::Time::fixedDeltaTime();
  ASSERT_FLOAT_EQ(h, 0.02f);
  int rising = 0;
  while (bomb->Rising()) {
    bomb->Step(h);
    ++rising;
    ASSERT_LT(rising, 100);
  }
  EXPECT_NEAR(static_cast<float>(rising), t0 / h, 1.01f);
  const Vector3 moved = bomb->transform().position() - start;
  EXPECT_NEAR(std::abs(moved.x), static_cast<float>(rising) * h, 1e-4f)
      << "a sideways drift of 1 unit a second";
  // A speed of 3 x t falling to zero covers 1.5 x t0 squared. Stepping falls short of that by 1.5
  // x t0 x h, at most 0.03, which the tolerance of 0.05 covers.
  EXPECT_NEAR(moved.y, 1.5f * t0 * t0, 0.05f) << "thrown outward at 3 x _t, slowing to a stop";
  // IsLeft goes with a drift toward positive x for this bomb above the centre; false goes with
  // negative x.
  EXPECT_EQ(moved.x < 0.f, !bomb->IsLeft()) << "drift side as drawn";
  EXPECT_TRUE(erases.empty()) << "no request while rising";
  bomb->Step(h);
  ASSERT_EQ(erases.size(), 1u);
  EXPECT_EQ(erases[0].power, 30.f);
  EXPECT_LT(bomb->transform().position().y, start.y + moved.y) << "falling back";
}

// With the rise clock at 0.5: 25 steps of 0.02 s outward at 3 x _t (1.44 units a second at the first step,
// slowing to a stop), 0.36 units in all, while drifting 0.5 units sideways.
TEST_F(SkillBombTest, ABombRisingFromHalfASecondTakesTwentyFiveStepsAndDriftsHalfAUnit) {
  SplitSkillChildModel* bomb = SplitSkillChildModel::Take(SplitSkillChildModel::kTemplate);
  ASSERT_NE(bomb, nullptr);
  const Vector3 start = Centre() + Vector3(0.f, 4.f, 0.f);
  bomb->Init({start}, 10.f, 30.f, 1.f, true, false);
  bomb->Rise(false, 0.5f);
  const float h = engine::Time::fixedDeltaTime();
  int rising = 0;
  while (bomb->Rising() && rising < 100) {
    bomb->Step(h);
    ++rising;
    if (rising == 1) {
      // The clock drops from 0.5 to 0.48 before it is used: 3 x 0.48 x 0.02 = 0.0288 units in the
      // first step.
      EXPECT_NEAR(bomb->transform().position().y - start.y, 3.f * 0.48f * h, 1e-5f);
    }
  }
  EXPECT_EQ(rising, 25);
  const Vector3 moved = bomb->transform().position() - start;
  EXPECT_NEAR(moved.x, -0.5f, 1e-5f);
  // The clock values 0.48, 0.46 and so on down to 0 add up to 6, and 3 x 0.02 x 6 = 0.36.
  EXPECT_NEAR(moved.y, 0.36f, 1e-4f);
  EXPECT_TRUE(erases.empty());
}

TEST_F(SkillBombTest, AVolcanoThrowsThreeBombsPerCompletedEruption) {
  struct Case {
    const char* prefab;
    size_t hits;
  };
  // Five eruptions come before the volcano leaves at the sixth start. At 0.3 s they complete,
  // giving 5 x 3 = 15 hits; the 0.6 s animation is expected to complete none and throws nothing.
  for (const Case& c : {Case{"volcano_short", 15}, Case{"volcano_long", 0}}) {
    SCOPED_TRACE(c.prefab);
    mapAttacks.clear();
    mapIns.clear();
    auto* volcano = Launch<VolcanoSkillModel>(SkillType::volcano, c.prefab);
    EXPECT_EQ(volcano->transform().position(), Centre());
    harness->runFor(1.05f);
    ASSERT_EQ(mapIns.size(), 1u) << "stuck at the edge after its slide";
    EXPECT_LE(Vector3::distance(volcano->transform().position(), Centre()), 2.93f)
        << "on the map, not the centre";
    EXPECT_GT(Vector3::distance(volcano->transform().position(), Centre()), 1.f);
    harness->runFor(3.2f);
    EXPECT_FALSE(Active(volcano)) << "gone at the sixth start";
    ASSERT_TRUE(harness->runUntil([&] { return Bombs().empty(); }, 10.f));
    EXPECT_EQ(mapAttacks.size(), c.hits);
  }
}

TEST_F(SkillBombTest, AMapChangeMidSlideLeavesTheVolcanoInThePool) {
  auto* volcano = Launch<VolcanoSkillModel>(SkillType::volcano, "volcano_short");
  harness->runFor(0.5f);
  EndMap();
  // Half a second of slide is done when the map ends. Running on past the moment it would have
  // ended shows that the pooled volcano no longer enters a map.
  harness->runFor(1.f);
  EXPECT_TRUE(mapIns.empty());
  EXPECT_TRUE(engine::TemplatePool::shared().isFree(&volcano->sceneObject()));
  Game().Init(2);  // the next map build destroys the old map's children
  harness->runFor(0.5f);
  EXPECT_TRUE(engine::TemplatePool::shared().isFree(&volcano->sceneObject()));
  // A volcano still parented to the old map would be destroyed with it, and the pool would be left
  // holding a dead object.
  EXPECT_FALSE(volcano->sceneObject().destroyRequested());
}

TEST_F(SkillBombTest, AClusterLeavesWhenItsLastChildIsSpentAbsorbedOnesIncluded) {
  int answers = 0;
  bossAnswer = [&](Vector3) -> std::optional<std::vector<std::any>> {
    // Counts questions over the whole test, so just the first child of the first cluster is
    // swallowed; the second cluster meets no part.
    if (answers++ == 0) return std::vector<std::any>{};  // the first child is swallowed at once
    return std::nullopt;
  };
  auto* cluster = Launch<ClusterSkillModel>(SkillType::cluster);
  ASSERT_EQ(cluster->ChildCount(), 3);
  EXPECT_EQ(SoundCount("cluster"), 1);
  harness->step();
  EXPECT_EQ(cluster->SpentCount(), 1);
  // Being swallowed counts as spent, or the cluster would wait for that child without end; it also
  // raises a map hit.
  EXPECT_EQ(mapAttacks.size(), 1u);
  EXPECT_FALSE(Active(cluster->Child(0)));
  ASSERT_TRUE(harness->runUntil([&] { return !Active(cluster); }, 2.f));
  EXPECT_EQ(cluster->SpentCount(), 3);
  EXPECT_EQ(mapAttacks.size(), 4u) << "each child once, then the cluster";
  for (const auto& e : erases) EXPECT_EQ(e.power, 20.f);
  // The next use arms every child again.
  auto* again = Launch<ClusterSkillModel>(SkillType::cluster);
  // The pool hands the same object back, so state left by the first use would show here: three
  // spent children and an inactive first one.
  EXPECT_EQ(again, cluster);
  EXPECT_EQ(again->SpentCount(), 0);
  EXPECT_TRUE(Active(again->Child(0)));
}

TEST_F(SkillBombTest, ASaucerLiftsTwentyPatchesAfterPassingItsTarget) {
  auto* ufo = Launch<UfoSkillModel>(SkillType::ufo, "", 4.f);
  harness->runFor(0.3f);
  EXPECT_TRUE(ufo->Approaching());
  EXPECT_TRUE(erases.empty()) << "no lift before it passes its target";
  ASSERT_TRUE(harness->runUntil([&] { return !ufo->Approaching(); }, 1.f));
  ASSERT_TRUE(harness->runUntil([&] { return !erases.empty(); }, 0.3f));
  const auto lifts = ErasesOf(EnumEventType::Event_Cell_EraseMask_Ufo);
  ASSERT_EQ(lifts.size(), 1u);
  const auto chips = engine::SceneObject::findAllWithTag("Chip");
  ASSERT_EQ(chips.size(), 1u);
  EXPECT_EQ(chips[0]->transform().parent(), &ufo->transform());
  // The chip's sprite is cut from the cell's own mask texture; comparing the textures themselves
  // rules out a copy.
  EXPECT_EQ(chips[0]->getComponent<ChipModel>()->Sprite()->sprite->texture(), Cell()->MaskTexture());
  ASSERT_TRUE(harness->runUntil([&] { return !Active(ufo); }, 5.f));
  EXPECT_EQ(ErasesOf(EnumEventType::Event_Cell_EraseMask_Ufo).size(), 20u);
}

TEST_F(SkillBombTest, AHoleBurnsTenGrowingCirclesThatEachPayThenLeaves) {
  auto* hole = Launch<HoleSkillModel>(SkillType::hole);
  EXPECT_TRUE(Maps().CellOnTrigger(hole->transform().position())) << "set on the map's edge";
  ASSERT_EQ(mapIns.size(), 1u);
  std::vector<float> money{Money()};
  for (int i = 0; i < 10; ++i) {
    const size_t before = erases.size();
    ASSERT_TRUE(harness->runUntil([&] { return erases.size() > before; }, 1.1f)) << i;
    money.push_back(Money());
  }
  std::vector<float> radii;
  for (const auto& e : ErasesOf(EnumEventType::Event_Cell_EraseMask_Tex)) radii.push_back(e.power);
  ASSERT_EQ(radii.size(), 10u);
  // 20 for the first circle and 2 more for each next one, up to 38 for the tenth.
  for (size_t i = 0; i < radii.size(); ++i) EXPECT_NEAR(radii[i], 20.f + 2.f * static_cast<float>(i), 1e-4f);
  for (size_t i = 1; i < money.size(); ++i) EXPECT_GT(money[i], money[i - 1]) << "burn " << i;
  EXPECT_FALSE(engine::SceneObject::findAllWithTag("Chip").empty());
  ASSERT_TRUE(harness->runUntil([&] { return !Active(hole); }, 1.f));
  bool stopped = false;
  for (const auto& r : harness->audio())
    stopped |= r.kind == engine::AudioRecord::Kind::Stop && r.clip.find("laserStar") != std::string::npos &&
               r.object.find("SingleAudio2D") != std::string::npos;
  EXPECT_TRUE(stopped);
}

TEST_F(SkillBombTest, AChipOutlivesItsMap) {
  auto* hole = Launch<HoleSkillModel>(SkillType::hole);
  ASSERT_TRUE(harness->runUntil([&] { return !engine::SceneObject::findAllWithTag("Chip").empty(); }, 2.f));
  engine::SceneObject* chip = engine::SceneObject::findAllWithTag("Chip")[0];
  const auto shown = chip->getComponent<ChipModel>()->Sprite()->sprite->texture();
  // Ends the hole but not its chip, which goes on shrinking without a map.
  EndMap();
  EXPECT_FALSE(Active(hole));
  Game().Init(2);  // the old map and its cell are destroyed
  harness->step();
  EXPECT_GT(shown->width(), 0);
  ASSERT_TRUE(harness->runUntil([&] { return !chip->activeInHierarchy(); }, 1.5f))
      << "it finishes its shrink";
  EXPECT_TRUE(engine::TemplatePool::shared().isFree(chip));
}

}  // namespace
}  // namespace battletest
