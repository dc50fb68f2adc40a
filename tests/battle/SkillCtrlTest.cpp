// The skill controller: what each kind places, where, facing where, and what it does with bad input.
#include <cmath>

#include "SkillFixture.h"
#include "battle/skills/LaserStarSkillModel.h"
#include "battle/skills/SkillCtrl.h"
#include "engine/math/Random.h"

namespace battletest {
namespace {

using engine::Vector3;

class SkillCtrlTest : public SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    StartSkills();
  }
  float Heading(engine::SceneObject* o) { return o->transform().eulerAngles().z; }
  // The heading points at the map centre.
  void ExpectFacesCentre(engine::SceneObject* o) {
    const Vector3 toCentre = (Centre() - o->transform().position()).normalized();
    const Vector3 up = o->transform().up();
    // Compares direction vectors instead of angles, so headings of 0 and 360 degrees need no
    // special care.
    EXPECT_NEAR(up.x, toCentre.x, 1e-3f) << o->name();
    EXPECT_NEAR(up.y, toCentre.y, 1e-3f) << o->name();
  }
};

TEST_F(SkillCtrlTest, EachKindPlacesItsObjectsOnItsRadiusFacingTheCentre) {
  struct Case {
    SkillType kind;
    size_t objects;
    float radius;  // from the centre; laser stars and saucers start 3 units beyond their point on radius 4
  };
  const Case cases[] = {
      {SkillType::through, 1, 7.f},    {SkillType::timing, 1, 7.f},   {SkillType::random, 1, 7.f},
      {SkillType::littleStar, 1, 7.f}, {SkillType::lava, 1, 7.f},     {SkillType::volley, 12, 7.f},
      {SkillType::laserStar, 1, 7.f},  {SkillType::bigLaser, 5, 7.f}, {SkillType::oneHit, 1, 14.f},
      {SkillType::split, 1, 7.f},      {SkillType::bigSplit, 1, 7.f}, {SkillType::cluster, 1, 7.f},
      {SkillType::ufo, 1, 7.f},        {SkillType::bigUfo, 5, 7.f},
  };
  SetRow(SkillType::bigUfo, 10.f, 20.f)->prefabName = "ufo";  // the big saucer takes its row's template
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Use(c.kind);
    const auto placed = ActiveSkills();
    ASSERT_EQ(placed.size(), c.objects);
    for (engine::SceneObject* o : placed) {
      EXPECT_NEAR(Vector3::distance(o->transform().position(), Centre()), c.radius, 1e-3f) << o->name();
      ExpectFacesCentre(o);
      // A big laser or big saucer is built from several objects of another template, yet each of
      // them must carry the row of the kind that was used.
      EXPECT_EQ(o->getComponent<BaseSkillModel>()->Config()->type, c.kind);
    }
    BaseEventArgs end(EnumEventType::Event_Game_Next);
    // Stop is called on the placed objects directly instead of raising the event, so nothing else
    // in the game hears of a map end. It pools them, which keeps one kind's objects out of the
    // next count.
    for (engine::SceneObject* o : placed) o->getComponent<BaseSkillModel>()->Stop(end);
    ASSERT_TRUE(ActiveSkills().empty());
  }
}

TEST_F(SkillCtrlTest, AVolleyIsARingOfTwelveWithOneStartSound) {
  const int before = SoundCount("skillfire");
  Use(SkillType::volley);
  const auto placed = ActiveSkills();
  ASSERT_EQ(placed.size(), 12u);
  std::vector<int> degrees;
  for (engine::SceneObject* o : placed) {
    const Vector3 d = o->transform().position() - Centre();
    // Angles from -180 to 180 are lifted by 360 and folded back: -30 becomes 330, and 0 becomes
    // 360 and then 0 again. Rounding comes before the fold, so 359.99 is counted as 0.
    degrees.push_back(static_cast<int>(std::lround(std::atan2(d.y, d.x) * engine::math::Rad2Deg + 360.f)) %
                      360);
  }
  std::sort(degrees.begin(), degrees.end());
  EXPECT_EQ(degrees, (std::vector<int>{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330}));
  EXPECT_EQ(SoundCount("skillfire") - before, 1);
}

TEST_F(SkillCtrlTest, ABigLaserPutsFiveLaserStarsWithItsOwnRow72DegreesApart) {
  auto row = SetRow(SkillType::bigLaser, 3.f, 44.f, 2.f);
  row->prefabName = "noSuchTemplate";  // the laser star's template is used whatever the row names
  Use(SkillType::bigLaser);
  const auto stars = Active<LaserStarSkillModel>();
  ASSERT_EQ(stars.size(), 5u);
  std::vector<float> angles;
  for (LaserStarSkillModel* s : stars) {
    // The very row from the table, with speed 3 and radius 44, not the row of the laser star kind.
    EXPECT_EQ(s->Config(), row);
    const Vector3 d = s->transform().position() - Centre();
    angles.push_back(std::atan2(d.y, d.x) * engine::math::Rad2Deg);
  }
  std::sort(angles.begin(), angles.end());
  // Five stars share 360 degrees. The four gaps between sorted neighbours are checked, which holds
  // however the ring is turned.
  for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 72.f, 1e-2f);
}

TEST_F(SkillCtrlTest, KindsWithoutAPlacementChangeNothing) {
  for (SkillType kind : {SkillType::earthpenetrating, SkillType::meteorites, SkillType::floatGun,
                         SkillType::moreLaser, SkillType::nbomb, SkillType::elect}) {
    Use(kind);
    EXPECT_TRUE(ActiveSkills().empty()) << static_cast<int>(kind);
  }
  // Neither an object taken from the pool nor a log line: such a kind is passed over quietly,
  // unlike the bad input in the next test.
  EXPECT_EQ(Pool().spawns, 0);
  EXPECT_TRUE(engine::Log::recorded().empty());
}

TEST_F(SkillCtrlTest, BadInputPlacesNothingWithOneLogLine) {
  struct Case {
    const char* name;
    std::function<void()> use;
    const char* logText;
  };
  // The cases run in this order on one level. Each breaks the row of a different kind, or none, so
  // no case needs to repair what the last one did.
  const Case cases[] = {
      {"payload of another type",
       [] {
         EventArgsOne<int> wrong(EnumEventType::Event_MainPage_UseSkill, 3);
         EventDispatcher::Instance()->TriggerEvent(wrong);
       },
       "does not name a skill kind"},
      {"kind without a row",
       [this] {
         SkillMgr::Instance()->skillConfigDict.erase(SkillType::through);
         Use(SkillType::through);
       },
       "no level-1 row"},
      {"template without a skill model",
       [this] {
         // This template exists and has the Skill tag, so the object can be taken before the lack
         // of a model is seen; it must not stay active afterwards.
         SetRow(SkillType::split, 10.f, 20.f)->prefabName = "plain";
         Use(SkillType::split);
       },
       "carries no skill model"},
      {"no template at all",
       [this] {
         SetRow(SkillType::cluster, 10.f, 20.f)->prefabName = "missing";
         Use(SkillType::cluster);
       },
       "pool: template not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clearRecorded();
    c.use();
    EXPECT_TRUE(ActiveSkills().empty());
    const auto lines = engine::Log::recorded();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(c.logText), std::string::npos) << lines[0].text;
  }
}

TEST_F(SkillCtrlTest, TheFirstPointIsDrawnBeforeThePayloadIsRead) {
  engine::Random::initState(7);
  EventArgsOne<int> wrong(EnumEventType::Event_MainPage_UseSkill, 3);
  EventDispatcher::Instance()->TriggerEvent(wrong);
  // The next value shows how far the generator has moved. It matches the value after a single
  // RandomPos call on radius 7, so the ignored payload cost exactly the draws of one point and a
  // seeded run keeps its order.
  const float afterBadUse = engine::Random::value();
  engine::Random::initState(7);
  float angle = 0.f;
  Maps().RandomPos(angle, 7.f);
  EXPECT_EQ(engine::Random::value(), afterBadUse);
}

TEST_F(SkillCtrlTest, TwoUsesInOneFrameMakeTwoIndependentSets) {
  Use(SkillType::through);
  Use(SkillType::through);
  const auto placed = ActiveSkills();
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_NE(placed[0], placed[1]);
}

TEST_F(SkillCtrlTest, TheAutomaticModeDeploysOnItsTimers) {
  for (SkillType kind : {SkillType::split, SkillType::cluster, SkillType::through, SkillType::timing,
                         SkillType::random, SkillType::laserStar})
    SetRow(kind, 0.f, 20.f)->prefabName = "littleStar";  // they hang where they are placed
  // The volley keeps its own template, and a speed of 0 holds its twelve shots in place to be
  // counted at the end.
  SetRow(SkillType::volley, 0.f, 20.f);
  SkillCtrl::Instance()->DeploySkill();
  harness->runFor(4.95f);
  EXPECT_EQ(ActiveSkills().size(), 0u);
  harness->runFor(0.1f);
  EXPECT_EQ(ActiveSkills().size(), 1u) << "split at 5 s";
  // Read after the first split, whose sound is left out. The 6 below are the second split,
  // cluster, through, timing, random and laser star.
  const int sounds = SoundCount("skillfire");
  harness->runFor(7.f);  // to 12.05 s: cluster, through, timing, volley (12) with split, random, laser star
  EXPECT_EQ(ActiveSkills().size(), 2u + 1 + 1 + 1 + 12 + 1 + 1) << "split again at 10 s";
  EXPECT_EQ(SoundCount("skillfire") - sounds, 6)
      << "the volley's objects and the automatic volley are silent";
}

}  // namespace
}  // namespace battletest
