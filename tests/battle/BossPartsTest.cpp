// Boss parts built in a running engine: the point, probe and circle tests of both kinds, stones,
// slow zones, turrets and the turning defence ring.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "app/AutoPlayBoss.h"
#include "battle/boss/BossAttackSkill.h"
#include "battle/boss/BossDefensesKill.h"
#include "battle/boss/BossLineSkill.h"
#include "battle/boss/BossNohurtSkill.h"
#include "battle/boss/BossSkillNotices.h"
#include "battle/boss/BossSlowSKill.h"
#include "battle/boss/BossTriggerArgs.h"
#include "battle/boss/ChildTrigger.h"
#include "core/EventDispatcher.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Cast.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/template/TemplatePool.h"

namespace battletest {
namespace {

using engine::Color32;
using engine::Vector3;

// Builds boss parts by hand in a running engine, sends them the bus events of shots and bombs, and
// checks their answers, their reactions and the timing of the skills that own them. The builders
// leave a part inactive so that its fields are in place before it is shown, which is when it
// begins to listen. Touch sends a shot's ask and hands back the answer, if there was one. The
// second fixture holds the same asks against a plain recomputation of each part's hit test over
// thousands of points.
const Color32 kOpaque(90, 90, 90, 255);
const Color32 kClear(0, 0, 0, 0);

// The answer a touched object got, when it got one.
std::optional<std::vector<std::any>> Touch(Vector3 at) {
  // No value means that no part called back, while an empty vector means that a part absorbed the
  // shot. The parts answer before TriggerEvent returns, so the captured local is still alive. If
  // several parts answer, the last one's data is kept.
  std::optional<std::vector<std::any>> answer;
  BossTriggerArgs args(EnumEventType::Event_BossSkill_Trigger, at,
                       [&answer](const std::vector<std::any>& data) { answer = data; });
  EventDispatcher::Instance()->TriggerEvent(args);
  return answer;
}

class BossPartsTest : public BattleFixture {
 protected:
  // A part whose fields are set before its creation step runs, as a template's would be.
  template <class T>
  T* SpritePart(const std::shared_ptr<engine::Texture2D>& image, Vector3 at = Vector3(),
                engine::Transform* parent = nullptr, std::string name = "part") {
    engine::SceneObject* o = engine::SceneObject::create(std::move(name), parent);
    // The object is switched off before the components go on, so the part's creation step waits
    // until Show and finds _sp and its image already set.
    o->setActive(false);
    auto* sp = o->addComponent<engine::SpriteRenderer>();
    sp->sprite = engine::Sprite::whole(image);
    T* part = o->addComponent<T>();
    part->_sp = engine::Handle<engine::SpriteRenderer>(sp);
    // The point is in world space, also when the part hangs under a parent.
    o->transform().setPosition(at);
    return part;
  }
  template <class T>
  T* SkeletalPart(float width, float height, Vector3 at = Vector3()) {
    engine::SceneObject* o = engine::SceneObject::create("part");
    o->setActive(false);
    auto* skeleton = o->addComponent<engine::SkeletonPlayer>();
    // A skeletal part is measured in world units by this box, whereas a sprite part is measured in
    // pixels of 0.01 units. Keep the two apart when sizes or powers are passed on.
    o->addComponent<engine::BoxCollider2D>()->size = engine::Vector2(width, height);
    T* part = o->addComponent<T>();
    part->_skeletonAnimation = engine::Handle<engine::SkeletonPlayer>(skeleton);
    o->transform().setPosition(at);
    return part;
  }
  // Switching the object on runs the creation step, so looks and sizes must be set before this
  // call. Reactions such as _onAction may still be set afterwards. Under an inactive parent it has
  // no effect until the parent is switched on too.
  static void Show(engine::Component* part) { part->sceneObject().setActive(true); }

  // 100 x 100, clear in its ten left columns.
  std::shared_ptr<engine::Texture2D> ShieldImage() {
    // At 0.01 units a pixel the image is 1 x 1 unit around the part, so the clear columns run from
    // x = -0.5 to -0.4.
    return Image(100, 100, [](int x, int) { return x < 10 ? kClear : kOpaque; });
  }
};

struct PointCase {
  const char* name;
  float x, y;
  bool hit;
};

TEST_F(BossPartsTest, SpritePartsAreHitOnOpaquePixelsAndAbsorb) {
  auto* part = SpritePart<ChildTrigger>(ShieldImage());
  int reactions = 0;
  Show(part);
  part->_onAction = [&reactions] { ++reactions; };
  // The pixel is the local coordinate / 0.01 plus half the image size, cut toward zero. So x =
  // -0.45 gives column 5, which is clear, x = 0.495 gives column 99 and x = 0.5 gives 100,
  // outside. Below the image y = -0.505 gives -0.5, cut to row 0 and still a hit, while -0.515
  // gives -1.5, cut to -1 and a miss.
  const PointCase cases[] = {
      {"middle", 0.f, 0.f, true},
      {"clear column", -0.45f, 0.f, false},
      {"last column", 0.495f, 0.f, true},
      {"right of the image", 0.5f, 0.f, false},
      {"half a pixel below reads the first row", 0.f, -0.505f, true},
      {"a pixel and a half below", 0.f, -0.515f, false},
      {"above the image", 0.f, 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = reactions;
    auto answer = Touch(Vector3(c.x, c.y, 0.f));
    EXPECT_EQ(answer.has_value(), c.hit);
    EXPECT_EQ(reactions - before, c.hit ? 1 : 0);
    if (answer) {
      EXPECT_TRUE(answer->empty());  // absorbed
    }
  }
}

TEST_F(BossPartsTest, SkeletalPartsAreHitStrictlyInsideTheirBox) {
  auto* part = SkeletalPart<ChildTrigger>(1.f, 0.6f, Vector3(2.f, 0.f, 0.f));
  Show(part);
  // The box is centred on (2, 0) with half sizes 0.5 and 0.3. A point exactly on an edge, such as
  // x = 2.5 or y = 0.3, is a miss.
  const PointCase cases[] = {
      {"middle", 2.f, 0.f, true},     {"inside corner", 2.49f, 0.29f, true}, {"right edge", 2.5f, 0.f, false},
      {"top edge", 2.f, 0.3f, false}, {"left edge", 1.5f, 0.f, false},       {"outside", 3.f, 0.f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Touch(Vector3(c.x, c.y, 0.f)).has_value(), c.hit);
    // The direct probe has to agree with the answer that came over the bus.
    EXPECT_EQ(part->OnTrigger(Vector3(c.x, c.y, 0.f)), c.hit);
  }
}

TEST_F(BossPartsTest, APartHiddenOnceIgnoresShotsForGoodButItsProbeAnswersWhenShown) {
  auto* part = SpritePart<ChildTrigger>(ShieldImage());
  Show(part);
  ASSERT_TRUE(Touch(Vector3()).has_value());
  part->sceneObject().setActive(false);
  EXPECT_FALSE(part->OnTrigger(Vector3()));
  // Showing the part again does not put it back on the bus, so shots pass it from now on. The
  // probe looks only at the present state and works again.
  Show(part);
  EXPECT_FALSE(Touch(Vector3()).has_value());
  EXPECT_TRUE(part->OnTrigger(Vector3()));
}

TEST_F(BossPartsTest, APartWithNeitherLookNeverAnswers) {
  // The part gets neither a renderer nor a skeleton. It is asked at its own centre, so distance
  // cannot be the reason for its silence.
  engine::SceneObject* o = engine::SceneObject::create("bare");
  auto* part = o->addComponent<ChildTrigger>();
  EXPECT_FALSE(Touch(Vector3()).has_value());
  EXPECT_FALSE(part->OnTrigger(Vector3()));
}

struct CircleCase {
  const char* name;
  float dx, dy;  // offset of the erase centre from the part's lower-left corner, in pixels
  bool hit;
};

// Power 12 against a 100 px image (sprite, distances in pixels) and a 1 x 1 box (skeleton, power 0.12).
TEST_F(BossPartsTest, EraseCirclesReachPartsOfBothKindsByTheirDistanceToTheEdge) {
  // What counts is the distance from the circle's centre to the nearest point of the box, against
  // a power of 12. Off the corner (6, 8) is 10 away and hits, (9, 12) is 15 away and misses.
  // Beside an edge the straight distance decides: 5 and 11 hit, 13 misses. A centre inside the box
  // hits.
  const CircleCase cases[] = {
      {"6 left and 8 below the corner", -6.f, -8.f, true},
      {"9 left and 12 below the corner", -9.f, -12.f, false},
      {"5 below the middle", 50.f, -5.f, true},
      {"13 below the middle", 50.f, -13.f, false},
      {"11 left of the middle", -11.f, 50.f, true},
      {"inside", 30.f, 30.f, true},
  };
  auto* sprite = SpritePart<ChildTrigger>(Image(100, 100, [](int, int) { return kOpaque; }));
  auto* skeleton = SkeletalPart<ChildTrigger>(1.f, 1.f, Vector3(5.f, 0.f, 0.f));
  Show(sprite);
  Show(skeleton);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float u = 0.01f;
    // Turns the corner-based pixel offset into units from the part's centre: dx = -6 becomes (-6 -
    // 50) * 0.01 = -0.56.
    const Vector3 offset((c.dx - 50.f) * u, (c.dy - 50.f) * u, 0.f);
    int called = 0;
    // The sprite test takes its power in pixels and the skeleton test in world units, so 12 and
    // 0.12 are the same circle. The callback runs once per hit and not at all on a miss, which
    // makes 2 for the pair.
    EXPECT_EQ(sprite->OnSpriteTrigger(offset, 12.f, [&called] { ++called; }), c.hit);
    EXPECT_EQ(skeleton->OnSpineTrigger(Vector3(5.f, 0.f, 0.f) + offset, 0.12f, [&called] { ++called; }),
              c.hit);
    EXPECT_EQ(called, c.hit ? 2 : 0);
  }
}

TEST_F(BossPartsTest, OnlyBombPartsAnswerEraseAnnouncements) {
  auto* plain = SpritePart<ChildTrigger>(Image(10, 10, [](int, int) { return kOpaque; }));
  auto* bomb =
      SpritePart<ChildTrigger>(Image(10, 10, [](int, int) { return kOpaque; }), Vector3(1.f, 0.f, 0.f));
  bomb->_bombCrash = true;
  Show(plain);
  Show(bomb);
  int plainHits = 0, bombHits = 0;
  plain->_onAction = [&plainHits] { ++plainHits; };
  bomb->_onAction = [&bombHits] { ++bombHits; };
  // One announcement is centred on each part. The parts stand 1 unit apart and a power of 3 pixels
  // is 0.03 units, so neither circle reaches the other part. The plain part stays silent even with
  // the circle right on top of it.
  for (Vector3 at : {Vector3(), Vector3(1.f, 0.f, 0.f)}) {
    BombTriggerArgs args(EnumEventType::Event_BossSkill_BombTrigger, at, 3.f, EraseCallback());
    EventDispatcher::Instance()->TriggerEvent(args);
  }
  EXPECT_EQ(plainHits, 0);
  EXPECT_EQ(bombHits, 1);
}

TEST_F(BossPartsTest, SlowZonesAbsorbUntilDeployedThenHandOutTheirFactor) {
  engine::SceneObject* skillObject = engine::SceneObject::create("boss_slow");
  skillObject->setActive(false);
  auto* skill = skillObject->addComponent<BossSlowSKill>();
  // The zone is switched on under a skill that is still off, so it comes to life together with the
  // skill two lines on.
  Show(SpritePart<BossSlowBlock>(Image(10, 10, [](int, int) { return kOpaque; }), Vector3(),
                                 &skillObject->transform()));
  skillObject->setActive(true);

  auto before = Touch(Vector3());
  ASSERT_TRUE(before.has_value());
  EXPECT_TRUE(before->empty());

  auto row = std::make_shared<BossSkillConfig>();
  row->otherInfo = 0.5f;
  // Deploying passes the row's otherInfo on to the zones below the skill. Until then a zone has no
  // factor to hand out and answers with an empty list, like an ordinary part.
  skill->DeploySkill(row);
  auto after = Touch(Vector3());
  ASSERT_TRUE(after.has_value());
  ASSERT_EQ(after->size(), 2u);
  // The answer is the kind first and the factor second. any_cast wants the exact stored type, so a
  // factor stored as double would throw here.
  EXPECT_EQ(std::any_cast<BossSkillPaper>((*after)[0]), BossSkillPaper::slow);
  EXPECT_FLOAT_EQ(std::any_cast<float>((*after)[1]), 0.5f);
}

// The autoplay's boss counts: an ask answered by two overlapping parts counts once, a slow zone's answer
// counts as slowed, and nothing counts after the take until the next map's skills are built.
TEST_F(BossPartsTest, TheAutoplaysCountsHearEachAskOnceWithinALevel) {
  BossLevelCounter counter;  // before the parts, as in the program
  auto opaque = Image(10, 10, [](int, int) { return kOpaque; });
  // Each image is 0.1 units wide and the two parts stand 0.02 apart, so the origin lies on both
  // and a single ask is answered twice.
  Show(SpritePart<ChildTrigger>(opaque, Vector3(0.f, 0.f, 0.f)));
  Show(SpritePart<ChildTrigger>(opaque, Vector3(0.02f, 0.f, 0.f)));
  auto* zone = SpritePart<BossSlowBlock>(opaque, Vector3(3.f, 0.f, 0.f));
  Show(zone);
  // Gives the zone its factor directly, without a skill. A zone without one would answer as
  // absorbing and be counted in the wrong column.
  zone->Init(0.5f);

  Touch(Vector3());
  EXPECT_EQ(counter.Take().absorbed, 1) << "counted from the counter's making";
  Touch(Vector3());
  EXPECT_EQ(counter.Take().absorbed, 1) << "nothing after the take";

  // Announces a new map's skills, which clears the counts and opens counting again. The four asks
  // below then give one absorbed at the origin, two slowed at x = 3 and nothing at x = 8.
  BossSkillNotices::Instance()->levelSkillsInit();
  Touch(Vector3());
  Touch(Vector3(3.f, 0.f, 0.f));
  Touch(Vector3(3.f, 0.f, 0.f));
  Touch(Vector3(8.f, 0.f, 0.f));  // nothing there
  const BossLevelCounts counts = counter.Take();
  EXPECT_EQ(counts.absorbed, 1);
  EXPECT_EQ(counts.slowed, 2);
  EXPECT_EQ(counts.Fields(),
            "skills=0 absorbed=1 slowed=2 shotdown=0 stones=0 bombs=0 blockerases=0 recovered=0");

  Touch(Vector3());
  EXPECT_EQ(counter.Take().absorbed, 1) << "the counts stay as taken until the next map";
}

// Eight blockers: silent while the skill is hidden, then absorbing and swinging 1.5 units out along
// 22.5 + 45 i degrees: 1 s out, 2 s still, 1 s back, 2 s still.
TEST_F(BossPartsTest, BlockersAnswerOnceShownAndSwingOutAndBack) {
  engine::SceneObject* skillObject = engine::SceneObject::create("boss_nohurt");
  skillObject->setActive(false);
  auto* skill = skillObject->addComponent<BossNohurtSkill>();
  std::vector<BossNohurtChild*> blockers;
  for (int i = 0; i < 8; ++i) {
    auto* b = SpritePart<BossNohurtChild>(Image(20, 20, [](int, int) { return kOpaque; }),
                                          Vector3(static_cast<float>(i), 0.f, 0.f), &skillObject->transform(),
                                          "nohurt_" + std::to_string(i));
    // The skill object above is still off, so the blockers wait and start together with the skill.
    b->sceneObject().setActive(true);
    blockers.push_back(b);
  }
  skillObject->setActive(true);
  // The skill takes in its eight children when it first comes alive and then hides itself until it
  // is deployed, which is why the blockers do not answer yet.
  EXPECT_FALSE(skillObject->activeSelf());
  ASSERT_EQ(skill->_childDataDict.size(), 8u);
  EXPECT_FALSE(Touch(Vector3(1.f, 0.f, 0.f)).has_value());

  skill->DeploySkill(std::make_shared<BossSkillConfig>());
  EXPECT_TRUE(Touch(Vector3(1.f, 0.f, 0.f)).has_value());
  const Vector3 born(1.f, 0.f, 0.f);
  const float rad = (22.5f + 45.f) * 3.14159265f / 180.f;
  // For blocker 1 the angle is 67.5 degrees, measured from straight up and turning left. The
  // direction is (-0.924, 0.383), so 1.5 units out from (1, 0) it stands near (-0.386, 0.574).
  const Vector3 out = born + Vector3(-std::sin(rad), std::cos(rad), 0.f) * 1.5f;
  struct Sample {
    float at;
    Vector3 where;
  };
  // The samples sit just inside the ends of the still phases of a 6 s round: out from 1 to 3 s,
  // home from 4 to 6 s, and out again at 7 s.
  const Sample samples[] = {{1.05f, out}, {2.9f, out}, {4.05f, born}, {5.9f, born}, {7.05f, out}};
  float t = 0.f;
  for (const auto& s : samples) {
    SCOPED_TRACE(s.at);
    // runFor takes a duration, so the sample times are turned into steps from the previous sample.
    harness->runFor(s.at - t);
    t = s.at;
    EXPECT_LT(Vector3::distance(blockers[1]->transform().position(), s.where), 0.02f);
  }
}

// Stones: which image shows after each hit, until the hit that breaks them.
struct StoneCase {
  int hits;
  std::vector<const char*> images;  // after hit 1, 2, ...; "broken" last
};

TEST_F(BossPartsTest, StonesChangeImageByTheRatioLeftAndBreakWithTheirLines) {
  // The common battle assets have no such effect, so it is added before the first stone breaks.
  WriteFile("Prefabs/Effect/fx_boom_stone.template.json",
            R"({"format": 1, "root": {"name": "fx_boom_stone",
      "components": [{"type": "SkeletonPlayer", "fields": {"data": "Spine/hit"}}, {"type": "BoomFxModel"}]}})");
  // The image follows the share of hits left: above 2/3 the first, above 1/3 the second, below
  // that the third, and a share exactly on a limit takes the later image. With 3 hits, 2/3 left
  // already shows the second and 1/3 the third. With 10 hits, 7/10 still shows the first, 6/10 the
  // second and 3/10 the third.
  const StoneCase cases[] = {
      {3, {"second", "third", "broken"}},
      {10, {"first", "first", "first", "second", "second", "second", "third", "third", "third", "broken"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hits);
    // Three sprites of the same look are still three objects, so the comparison by pointer below
    // can tell them apart.
    auto first = engine::Sprite::whole(Image(10, 10, [](int, int) { return kOpaque; }));
    auto second = engine::Sprite::whole(Image(10, 10, [](int, int) { return kOpaque; }));
    auto third = engine::Sprite::whole(Image(10, 10, [](int, int) { return kOpaque; }));
    auto* stone = SpritePart<BossLineStone>(first->texture());
    stone->_sp->sprite = first;
    stone->_sprite2 = second;
    stone->_sprite3 = third;
    auto* lineA = SkeletalPart<BossLineModel>(0.5f, 0.05f, Vector3(0.f, 1.f, 0.f));
    auto* lineB = SkeletalPart<BossLineModel>(0.5f, 0.05f, Vector3(0.f, 2.f, 0.f));
    stone->_lineModels = {engine::Handle<BossLineModel>(lineA), engine::Handle<BossLineModel>(lineB)};
    // Handles are taken because the stone and its lines are destroyed during the case. A handle
    // then reads as empty, where a raw pointer would dangle.
    engine::Handle<engine::SceneObject> stoneObject(&stone->sceneObject());
    engine::Handle<engine::SceneObject> lineObject(&lineA->sceneObject());
    Show(stone);
    Show(lineA);
    Show(lineB);
    stone->Init(c.hits);
    for (size_t hit = 0; hit < c.images.size(); ++hit) {
      SCOPED_TRACE(hit + 1);
      ASSERT_TRUE(Touch(Vector3()).has_value());
      const std::string expected = c.images[hit];
      // The last hit destroys the stone, so its sprite is not looked at any more.
      if (expected == "broken") break;
      const auto& shown = stone->_sp->sprite;
      EXPECT_EQ(shown == first    ? "first"
                : shown == second ? "second"
                : shown == third  ? "third"
                                  : "?",
                expected);
    }
    // Destroyed objects go away with the frame, so the handles are checked after a step.
    harness->step();
    EXPECT_FALSE(stoneObject.get());
    EXPECT_FALSE(lineObject.get());
  }
}

TEST_F(BossPartsTest, ARedeploymentRestoresOnlyTheStonesStillStanding) {
  engine::SceneObject* skillObject = engine::SceneObject::create("boss_line");
  skillObject->setActive(false);
  auto* skill = skillObject->addComponent<BossLineSkill>();
  auto image = Image(10, 10, [](int, int) { return kOpaque; });
  auto* left = SpritePart<BossLineStone>(image, Vector3(-1.f, 0.f, 0.f), &skillObject->transform());
  auto* right = SpritePart<BossLineStone>(image, Vector3(1.f, 0.f, 0.f), &skillObject->transform());
  left->sceneObject().setActive(true);
  right->sceneObject().setActive(true);
  skillObject->setActive(true);
  auto row = std::make_shared<BossSkillConfig>();
  row->otherInfo = 2.9f;  // cut to 2
  // Each stone starts with 2 hits. The three touches below use up both of the left stone's and one
  // of the right's.
  skill->DeploySkill(row);
  Touch(Vector3(-1.f, 0.f, 0.f));
  Touch(Vector3(-1.f, 0.f, 0.f));
  Touch(Vector3(1.f, 0.f, 0.f));
  EXPECT_TRUE(left->Broken());
  EXPECT_EQ(right->_collisionCount, 1);
  skill->DeploySkill(row);  // in the frame of the break, before the flush
  EXPECT_EQ(right->_collisionCount, 2);
  // The broken stone's object is still there in this frame, and a redeployment must not give it
  // new hits.
  EXPECT_EQ(left->_collisionCount, 0);
  harness->step();
  // The left stone is gone by now, so the skill has to get by with the remaining one. The left
  // pointer must not be read from here on.
  skill->DeploySkill(row);
  EXPECT_EQ(right->_collisionCount, 2);
}

// Turrets: the nearest "Ball" strictly within reach, the first found on ties.
struct TurretCase {
  const char* name;
  std::vector<Vector3> shots;
  int taken;  // index into shots, -1 for none
};

TEST_F(BossPartsTest, TurretsShootTheNearestShotWithinReachDown) {
  WriteFile("Prefabs/Test/shot.template.json", R"({"format": 1, "root": {"name": "shot", "tag": "Ball"}})");
  // Reach is 3 and strict, so a shot at exactly 3 is left alone and one at 2.99 is taken. On the
  // tie both shots are 2 away, and the one spawned first is taken.
  const TurretCase cases[] = {
      {"exactly at reach", {Vector3(3.f, 0.f, 0.f)}, -1},
      {"just inside reach", {Vector3(3.f, 0.f, 0.f), Vector3(0.f, 2.99f, 0.f)}, 1},
      {"nearest of two", {Vector3(0.f, 2.f, 5.f), Vector3(-1.f, 0.f, 0.f)}, 1},
      {"first on a tie", {Vector3(0.f, 2.f, 0.f), Vector3(2.f, 0.f, 0.f)}, 0},
  };
  auto row = std::make_shared<BossSkillConfig>();
  row->otherInfo = 3.f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* turret = engine::SceneObject::create("turret");
    // The turret is live from the start, so its fire child is put in place before the block is
    // added.
    engine::SceneObject* fire = engine::SceneObject::create("fire", &turret->transform());
    fire->setActive(false);
    auto* block = turret->addComponent<BossAttackBlock>();
    std::vector<engine::SceneObject*> shots;
    for (Vector3 at : c.shots) {
      // The shots come from the pool, since a shot that is taken goes back there and isFree can
      // then tell which one it was.
      engine::SceneObject* shot = engine::TemplatePool::shared().spawn("Prefabs/Test/shot");
      shot->transform().setPosition(at);
      shots.push_back(shot);
    }
    // The turret looks for a target as soon as it is deployed: the beam is on and the turret's up
    // axis points at the shot before a frame has run.
    block->Deploy(row);
    if (c.taken < 0) {
      EXPECT_FALSE(fire->activeSelf());
    } else {
      const Vector3 target = c.shots[static_cast<size_t>(c.taken)];
      const float distance = std::hypot(target.x, target.y);
      EXPECT_TRUE(fire->activeSelf());
      EXPECT_NEAR(Vector3::angle(turret->transform().up(), Vector3(target.x, target.y, 0.f)), 0.f, 0.01f);
      harness->runFor(0.15f);
      // The beam grows to 0.85 of the distance and is switched off within 0.15 s, keeping its
      // final scale. For the shot 1 unit away that is 0.85.
      EXPECT_NEAR(fire->transform().localScale().y, distance * 0.85f, 1e-4f);
      EXPECT_FALSE(fire->activeSelf());
    }
    for (size_t i = 0; i < shots.size(); ++i)
      EXPECT_EQ(engine::TemplatePool::shared().isFree(shots[i]), static_cast<int>(i) == c.taken) << i;
    // Shots that were not taken go back by hand. Left standing, they would be targets for the next
    // case's turret.
    for (engine::SceneObject* shot : shots)
      if (shot->activeSelf()) engine::TemplatePool::shared().despawn(shot);
    engine::Object::destroy(turret);
    harness->step();
  }
}

TEST_F(BossPartsTest, TheBeamToAShotTwoPointNineNineAwayIsStretchedToItsLength) {
  WriteFile("Prefabs/Test/shot.template.json", R"({"format": 1, "root": {"name": "shot", "tag": "Ball"}})");
  engine::SceneObject* turret = engine::SceneObject::create("turret");
  engine::SceneObject* fire = engine::SceneObject::create("fire", &turret->transform());
  auto* block = turret->addComponent<BossAttackBlock>();
  engine::TemplatePool::shared()
      .spawn("Prefabs/Test/shot")
      ->transform()
      .setPosition(Vector3(2.99f, 0.f, 0.f));
  auto row = std::make_shared<BossSkillConfig>();
  row->otherInfo = 3.f;
  block->Deploy(row);
  harness->runFor(0.2f);
  // The shot is 2.99 away and the beam covers 0.85 of that: 2.99 * 0.85 = 2.5415.
  EXPECT_NEAR(fire->transform().localScale().y, 2.5415f, 1e-4f);
}

// The open pair moves on every 4 s over five blocks.
TEST_F(BossPartsTest, TheOpenPairOfTheDefenceRingTurnsEveryInterval) {
  engine::SceneObject* skillObject = engine::SceneObject::create("boss_defenses");
  skillObject->setActive(false);
  auto* skill = skillObject->addComponent<BossDefensesKill>();
  std::vector<BossDefensesBlock*> blocks;
  for (int i = 0; i < 5; ++i) {
    auto* block =
        SpritePart<BossDefensesBlock>(Image(10, 10, [](int, int) { return kOpaque; }),
                                      Vector3(static_cast<float>(i), 0.f, 0.f), &skillObject->transform());
    block->sceneObject().setActive(true);
    blocks.push_back(block);
  }
  skillObject->setActive(true);
  auto row = std::make_shared<BossSkillConfig>();
  row->otherInfo = 4.f;
  skill->DeploySkill(row);
  // Lists the open blocks by index in rising order, so the pair of blocks 4 and 0 reads "04" and
  // not "40".
  auto open = [&] {
    std::string s;
    for (size_t i = 0; i < blocks.size(); ++i)
      if (!blocks[i]->_isDefense) s += std::to_string(i);
    return s;
  };
  const char* expected[] = {"01", "12", "23", "34", "04", "01"};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    // The looks fall at 2, 6, 10, 14, 18 and 22 s, with the turns at 4, 8, 12, 16 and 20 s between
    // them. After five turns the pair is back at blocks 0 and 1.
    harness->runFor(k == 0 ? 2.f : 4.f);  // the middle of each interval
    EXPECT_EQ(open(), expected[k]);
  }
}

// The parts share one bus listener, yet each ask must reach them as if each had its own: in the order
// they started listening, in turn with the listeners added between them, with the asks under way keeping
// the parts that stop listening meanwhile and leaving out the ones that start.
TEST_F(BossPartsTest, PartsAreAskedInTheBusOrderEvenWhenTheyStartOrStopListeningDuringAnAsk) {
  std::vector<std::string> heard;
  auto* first = SpritePart<ChildTrigger>(ShieldImage(), Vector3(), nullptr, "first");
  Show(first);
  // An ordinary listener added between two parts, to show that sharing one bus listener does not
  // pull the second part ahead of it.
  const Listener between = EventDispatcher::Instance()->AddListener(
      EnumEventType::Event_BossSkill_Trigger,
      Listener::lambda([&](BaseEventArgs&) { heard.push_back("between"); }));
  auto* second = SpritePart<ChildTrigger>(ShieldImage(), Vector3(), nullptr, "second");
  Show(second);
  auto* late = SpritePart<ChildTrigger>(ShieldImage(), Vector3(), nullptr, "late");
  late->_onAction = [&] { heard.push_back("late"); };
  second->_onAction = [&] { heard.push_back("second"); };
  // In the middle of the ask the first part hides the second and shows a new one. The running ask
  // still reaches the second and leaves out the late one. The next ask finds the second gone and
  // the late part after the listener between.
  first->_onAction = [&] {
    heard.push_back("first");
    second->sceneObject().setActive(false);
    Show(late);
  };

  Touch(Vector3());
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "between", "second"}));
  heard.clear();
  first->_onAction = [&] { heard.push_back("first"); };
  Touch(Vector3());
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "between", "late"}));
  // The lambda refers to the local list, so it must leave the bus before that list goes out of
  // scope.
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_BossSkill_Trigger, between);
}

// The local-space inverse is kept between asks: it must follow the part when the part or a parent moves.
TEST_F(BossPartsTest, AMovedPartIsAskedWhereItNowStands) {
  engine::SceneObject* holder = engine::SceneObject::create("holder");
  auto* part = SpritePart<ChildTrigger>(ShieldImage(), Vector3(), &holder->transform());
  Show(part);
  ASSERT_TRUE(Touch(Vector3()).has_value());
  // Only the parent moves and no frame runs, yet the next ask must already find the part at (3,
  // 0).
  holder->transform().setPosition(Vector3(3.f, 0.f, 0.f));
  EXPECT_FALSE(Touch(Vector3()).has_value());
  EXPECT_TRUE(Touch(Vector3(3.f, 0.f, 0.f)).has_value());
  // Now the part itself moves under the moved parent, which puts it at (3, 2) in the world.
  part->transform().setLocalPosition(Vector3(0.f, 2.f, 0.f));
  EXPECT_FALSE(Touch(Vector3(3.f, 0.f, 0.f)).has_value());
  EXPECT_TRUE(Touch(Vector3(3.f, 2.f, 0.f)).has_value());
}

// The asks take short cuts (resolved handles, kept inverses, a far-miss box, one circle around all the
// parts); the answers must be the plain test's, done afresh from each part's full inverse, at every point.
class BossPartAnswersTest : public BossPartsTest {
 protected:
  // The sprite flag selects the hit test and with it the unit of the part's width and height:
  // pixels for a sprite, world units for a skeleton.
  struct Probe {
    ChildTrigger* part;
    bool sprite;
  };

  // The plain test: the point taken through the full inverse, then the pixel or the strict box.
  static bool PlainHit(const Probe& probe, Vector3 pos) {
    const ChildTrigger& part = *probe.part;
    if (!probe.sprite) {
      const Vector3 q = part._skeletonAnimation->transform().inverseTransformPoint(pos);
      const float hw = part._width / 2.f, hh = part._height / 2.f;
      // The comparisons are strict, so a point on the edge of the box is a miss.
      return -hw < q.x && q.x < hw && -hh < q.y && q.y < hh;
    }
    const Vector3 q = part._sp->transform().inverseTransformPoint(pos);
    // The cut toward zero lets a point less than one pixel before the first row or column still
    // read index 0. Rounding down instead would turn those hits into misses.
    const int py = engine::truncToInt32(q.y / 0.01f + part._height * 0.5f);
    if (static_cast<float>(py) >= part._height) return false;
    const int px = engine::truncToInt32(q.x / 0.01f + part._width * 0.5f);
    // The bounds have to be checked before the pixel is read, negative indices included.
    if (px < 0 || py < 0 || static_cast<float>(px) >= part._width) return false;
    return part._tex->getPixel32(px, py).a != 0;
  }

  void Add(ChildTrigger* part, bool sprite) {
    const int index = static_cast<int>(_probes.size());
    // The index is the part's place in _probes. Parts must be added in the order in which they
    // were shown, because Sweep compares the reactions in the order they came in.
    part->_onAction = [this, index] { _reacted.push_back(index); };
    _probes.push_back({part, sprite});
  }

  // Every point through the bus against the plain test of every part; the first difference fails.
  void Sweep(const std::vector<Vector3>& points, const char* stage) {
    for (const Vector3& at : points) {
      _reacted.clear();
      Touch(at);
      std::vector<int> expected;
      for (size_t i = 0; i < _probes.size(); ++i)
        if (PlainHit(_probes[i], at)) expected.push_back(static_cast<int>(i));
      // Compares which parts reacted and also in what order. The assertion leaves only this
      // function, so the callers wrap Sweep in ASSERT_NO_FATAL_FAILURE to stop the test as well.
      ASSERT_EQ(_reacted, expected) << stage << " at (" << at.x << ", " << at.y << ", " << at.z << ")";
    }
  }

  // A coarse grid over the field, and points thick around every part: within a few pixels of its box.
  std::vector<Vector3> Points() const {
    std::vector<Vector3> points;
    // About 110 by 119 points, some 13,000 in all. The steps are no multiple of a pixel, so the
    // points fall at varying places within the pixels.
    for (float x = -4.f; x <= 4.f; x += 0.0731f)
      for (float y = -4.f; y <= 4.f; y += 0.0677f) points.emplace_back(x, y, 0.f);
    // A fixed seed gives the same points on each run. The product wraps around in 32 bits, and the
    // upper 24 bits divided by 2^24 give a value from 0 up to but not including 1.
    uint32_t seed = 12345u;
    auto unit = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / 16777216.f;
    };
    for (const Probe& probe : _probes) {
      const engine::Transform& t = probe.sprite ? probe.part->_sp->transform() : probe.part->transform();
      // Half the width in local units plus a margin of 0.03, three pixels. A sprite 60 px wide
      // gives 60 * 0.005 + 0.03 = 0.33, and a skeletal box 0.7 wide gives 0.38.
      const float reachX =
          probe.sprite ? probe.part->_width * 0.005f + 0.03f : probe.part->_width * 0.5f + 0.03f;
      const float reachY =
          probe.sprite ? probe.part->_height * 0.005f + 0.03f : probe.part->_height * 0.5f + 0.03f;
      for (int i = 0; i < 1500; ++i) {
        const Vector3 local((unit() * 2.f - 1.f) * reachX, (unit() * 2.f - 1.f) * reachY, 0.f);
        // Every third point is lifted by 0.4 in z. For a part tilted out of the screen plane,
        // depth changes the local x and y, so a short cut that dropped z would show up here.
        points.push_back(t.transformPoint(local) + Vector3(0.f, 0.f, i % 3 == 0 ? 0.4f : 0.f));
      }
    }
    return points;
  }

  std::vector<Probe> _probes;
  std::vector<int> _reacted;
};

TEST_F(BossPartAnswersTest, ShotsGetThePlainTestsAnswersWhereverThePartsStandOrMove) {
  // A ring of holes in each image, so that the points inside the box fall on both kinds of pixel.
  auto holed = Image(60, 40, [](int x, int y) { return (x / 5 + y / 5) % 3 == 0 ? kClear : kOpaque; });
  engine::SceneObject* holder = engine::SceneObject::create("holder");
  holder->transform().setPosition(Vector3(0.5f, -0.3f, 0.f));
  holder->transform().setLocalEulerAngles(Vector3(0.f, 0.f, 17.f));
  // Uneven scale above a turned child skews the child's space, so an inverse that assumed plain
  // turning and scaling would give other answers.
  holder->transform().setLocalScale(Vector3(1.3f, 0.8f, 1.f));

  auto* plain = SpritePart<ChildTrigger>(holed, Vector3(-2.f, 1.f, 0.f));
  auto* turned = SpritePart<ChildTrigger>(holed, Vector3(1.f, 1.5f, 0.f), &holder->transform());
  turned->transform().setLocalEulerAngles(Vector3(0.f, 0.f, -63.f));
  auto* small = SpritePart<ChildTrigger>(Image(3, 3, [](int, int) { return kOpaque; }),
                                         Vector3(0.f, 0.f, 0.f), &holder->transform());
  small->transform().setLocalScale(Vector3(2.f, 0.5f, 1.f));
  auto* block = SpritePart<BossDefensesBlock>(holed, Vector3(-1.f, -2.f, 0.f));
  // Shown and added in the same pass, which keeps the order of _probes equal to the order of
  // listening.
  for (ChildTrigger* part : std::initializer_list<ChildTrigger*>{plain, turned, small, block}) {
    Show(part);
    Add(part, true);
  }
  const std::vector<Vector3> flat = Points();
  ASSERT_NO_FATAL_FAILURE(Sweep(flat, "flat sprites"));

  // The parts move between asks, with no frame in between: the answers follow at once.
  holder->transform().setLocalEulerAngles(Vector3(0.f, 0.f, 101.f));
  plain->transform().setPosition(Vector3(-1.5f, 0.5f, 0.f));
  // The points are built anew so that the dense ones surround the parts where they stand now.
  ASSERT_NO_FATAL_FAILURE(Sweep(Points(), "moved"));

  // A part tilted out of the screen plane, then a skeletal one: both are asked point by point.
  auto* tilted = SpritePart<ChildTrigger>(holed, Vector3(2.f, -1.f, 0.f));
  tilted->transform().setLocalEulerAngles(Vector3(35.f, 0.f, 20.f));
  Show(tilted);
  Add(tilted, true);
  ASSERT_NO_FATAL_FAILURE(Sweep(Points(), "tilted"));
  auto* skeletal = SkeletalPart<ChildTrigger>(0.7f, 0.4f, Vector3(-2.5f, -2.5f, 0.f));
  skeletal->transform().setLocalEulerAngles(Vector3(0.f, 0.f, 30.f));
  Show(skeletal);
  Add(skeletal, false);
  ASSERT_NO_FATAL_FAILURE(Sweep(Points(), "with a skeleton"));

  // One part hidden for good: the rest still answer as before.
  plain->sceneObject().setActive(false);
  _probes.erase(_probes.begin());
  // Removing the first probe moves the others down by one, so their reactions must report the new
  // places to match what Sweep expects.
  for (size_t i = 0; i < _probes.size(); ++i)
    _probes[i].part->_onAction = [this, i] { _reacted.push_back(static_cast<int>(i)); };
  // The first stage's points serve again. Sweep works out the expected answers afresh for each
  // point, so it does not matter that parts have moved since.
  ASSERT_NO_FATAL_FAILURE(Sweep(flat, "one hidden"));
}

// The defence block's own pixel test (half sizes halved as integers) keeps its answers beside the far miss.
TEST_F(BossPartAnswersTest, DefenceBlocksFindThePlainPixelAtEveryPoint) {
  // The odd sizes make the difference visible: 41 and 23 halve to 20 and 11 as integers, but to
  // 20.5 and 11.5 in the plain test. A local x of 0.006 is cut to 0 and gives column 20 here,
  // where the plain test gets 21.1 and column 21.
  auto* block = SpritePart<BossDefensesBlock>(
      Image(41, 23, [](int x, int y) { return (x + y) % 4 == 0 ? kClear : kOpaque; }),
      Vector3(0.3f, -0.2f, 0.f));
  block->transform().setLocalEulerAngles(Vector3(0.f, 0.f, 40.f));
  Show(block);
  Add(block, true);
  for (const Vector3& at : Points()) {
    const Vector3 q = block->_sp->transform().inverseTransformPoint(at);
    const int y = engine::truncToInt32(q.y / 0.01f) + 23 / 2;
    const int x = engine::truncToInt32(q.x / 0.01f) + 41 / 2;
    const bool inside = x >= 0 && y >= 0 && x < 41 && y < 23;
    engine::Vector2Int pixel(-1, -1);
    // The inside check comes first because it guards the index into the colours, which lie row by
    // row: pixel (2, 1) is entry 43.
    ASSERT_EQ(block->OnTrigger(at, pixel),
              inside && block->_texColors[static_cast<size_t>(y * 41 + x)].a != 0)
        << "at (" << at.x << ", " << at.y << ")";
    // Inside the image the pixel must be reported even when it is clear and the answer is no.
    // Outside, nothing is asked of it.
    if (inside) {
      EXPECT_EQ(pixel, engine::Vector2Int(x, y));
    }
  }
}

}  // namespace
}  // namespace battletest
