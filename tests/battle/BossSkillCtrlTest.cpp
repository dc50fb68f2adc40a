// The boss skill controller in a running level, and the boss parts that act on the erasing: blocks
// paying and pulsing, bombs chaining, recovery.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/boss/BossBaseSkill.h"
#include "battle/boss/BossBombSkill.h"
#include "battle/boss/BossDefensesKill.h"
#include "battle/boss/BossSkillCtrl.h"
#include "battle/boss/BossTriggerArgs.h"
#include "battle/map/MapModel.h"
#include "core/EventDispatcher.h"
#include "engine/asset/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace battletest {
namespace {

using engine::Color32;
using engine::Vector3;

// Counts its deployments by row id.
class CountingSkill : public BossBaseSkill {
 public:
  // A function-local static, so one map serves every instance and outlives a single test; SetUp
  // empties it. Reading an id that was never deployed inserts it with a count of 0.
  static std::map<int, int>& Deploys() {
    static std::map<int, int> deploys;
    return deploys;
  }
  void DeploySkill(const std::shared_ptr<BossSkillConfig>& config) override { ++Deploys()[config->skillId]; }
};

// Raises the trigger event at a point and tells whether a listener ran the callback. The callback
// writes to a local by reference, so an answer has to arrive while TriggerEvent is still running.
bool Touch(Vector3 at) {
  bool answered = false;
  BossTriggerArgs args(EnumEventType::Event_BossSkill_Trigger, at,
                       [&answered](const std::vector<std::any>&) { answered = true; });
  EventDispatcher::Instance()->TriggerEvent(args);
  return answered;
}

// One row of the skill table. In these tests a coolTime of -1 acts once, 0 acts in every frame and
// a positive value is a period in seconds. The prefab name doubles as the skill name.
Json BossRow(int id, int kind, float coolTime, const std::string& prefab, bool inMap = false,
             float other = 0.f) {
  return Json{{"skillId", id},  {"skillType", kind},    {"skillName", prefab},
              {"desc", ""},     {"coolTime", coolTime}, {"prefabName", prefab},
              {"inMap", inMap}, {"otherInfo", other},   {"coolRemain", 0.0}};
}

// Gives each test its own skill templates and table rows. SetUp only prepares them; a test picks
// its rows by passing ids to StartBoss, which boots the game on them.
class BossSkillCtrlTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    auto& registry = engine::ComponentRegistry::shared();
    // The registry is shared and SetUp runs many times in one process, so the type is added only
    // the first time.
    if (!registry.find("TestCountingSkill")) registry.add<CountingSkill, BossBaseSkill>("TestCountingSkill");
    CountingSkill::Deploys().clear();
    WriteFile(
        "Prefabs/BossSkills/boss_count.template.json",
        R"({"format": 1, "root": {"name": "boss_count", "components": [{"type": "TestCountingSkill"}]}})");
    WriteFile("Prefabs/BossSkills/boss_inert.template.json",
              R"({"format": 1, "root": {"name": "boss_inert"}})");
    WriteFile(
        "Prefabs/BossSkills/boss_recover.template.json",
        R"({"format": 1, "root": {"name": "boss_recover", "components": [{"type": "BossRecoverSkill"}]}})");
    WriteFile("Prefabs/Effect/fx_boom.template.json",
              R"({"format": 1, "root": {"name": "fx_boom",
      "components": [{"type": "SkeletonPlayer", "fields": {"data": "Spine/hit"}}, {"type": "BoomFxModel"}]}})");
    // Assigned afresh, so a repeated SetUp does not pile rows up. Row 4 is the only one placed in
    // the map, row 5 names a template with no component, and rows 6 and 7 are the recovery kind,
    // once and every 10 s.
    bossRows = {BossRow(1, 0, -1.f, "boss_count"),   BossRow(2, 0, 5.f, "boss_count"),
                BossRow(3, 0, 0.f, "boss_count"),    BossRow(4, 0, -1.f, "boss_count", true),
                BossRow(5, 0, -1.f, "boss_inert"),   BossRow(6, 1, -1.f, "boss_recover"),
                BossRow(7, 1, 10.f, "boss_recover"), BossRow(8, 0, 2.f, "boss_count")};
  }

  // Levels 1-3 general, level 4 a boss with these ids, level 5 a general one after it.
  void StartBoss(const std::string& ids, Json fields = Json::object()) {
    Json boss = {{"mapType", 2}, {"bossSkillIds", ids}};
    // Written after the defaults, so a field given by the test wins over mapType or bossSkillIds.
    // The same fields also go into the four general levels.
    for (const auto& [k, v] : fields.items()) boss[k] = v;
    std::vector<Json> maps = {MapRow(1, fields), MapRow(2, fields), MapRow(3, fields), MapRow(4, boss),
                              MapRow(5, fields)};
    Json table = Json::array();
    for (auto& r : maps) table.push_back(std::move(r));
    Json skills = Json::array();
    for (const auto& r : bossRows) skills.push_back(r);
    // Dumped to strings that the lambda captures by value, because the table source is still
    // called after this function has returned.
    const std::string mapText = table.dump();
    const std::string skillText = skills.dump();
    // Installed before Boot and Init so that what they load comes from here. Both map tables get
    // the same text, and any other path falls through to the shipped assets.
    TableSource::Set([mapText, skillText](const std::string& path) -> std::optional<std::string> {
      if (path == "JsonData/Map" || path == "JsonData/BTest_Map") return mapText;
      if (path == "JsonData/BossSkillConfig") return skillText;
      return TableSource::Folder(ShippedAssets())(path);
    });
    Boot();
    Game().Init(4);
    RunUntilFighting();
  }

  BossSkillCtrl& Ctrl() { return *BossSkillCtrl::Instance(); }
  // The dictionary is keyed by row and holds handles; an entry whose skill is gone reads as null
  // and is left out.
  std::set<int> BuiltIds() {
    std::set<int> ids;
    for (const auto& [row, skill] : Ctrl()._skillDict)
      if (skill.get()) ids.insert(row->skillId);
    return ids;
  }
  int Deploys(int id) { return CountingSkill::Deploys()[id]; }
  engine::SceneObject* MapObject() { return engine::SceneObject::findWithTag("Map"); }

  std::vector<Json> bossRows;
};

// One id list and what it should give. An empty logged list means that no message is looked for,
// not that none was written.
struct BuildCase {
  const char* ids;
  std::set<int> built;
  std::vector<std::string> logged;
};

TEST_F(BossSkillCtrlTest, BuildsTheRowsItsIdsNameAndSkipsTheRest) {
  // The second list splits into "1", "", "x" and "2": the empty and the unknown piece each log an
  // error with the piece set into the text, and the valid ids on either side are still built.
  const BuildCase cases[] = {
      {"1", {1}, {}},
      {"1,,x,2", {1, 2}, {"boss没有技能", "boss没有x技能"}},
      {"1,99", {1}, {"boss没有99技能"}},
      {"5,1", {1}, {}},  // a template without a boss skill stays inert
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ids);
    StartBoss(c.ids);
    EXPECT_EQ(Game().GetGameState(), GameState::start);
    EXPECT_EQ(BuiltIds(), c.built);
    for (const auto& text : c.logged)
      EXPECT_TRUE(engine::Log::contains(text, engine::LogLevel::Error)) << text;
    // Restarts the fixture by hand so that the next case begins with a new level. The SetUp after
    // the last case leaves a live fixture for the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(BossSkillCtrlTest, SkillsStandUnderSkillsOrTurnWithTheCellLayer) {
  StartBoss("1,4,5");
  std::map<int, engine::Transform*> parents;
  for (const auto& [row, skill] : Ctrl()._skillDict) parents[row->skillId] = skill->transform().parent();
  // Row 5 has no skill and so no entry, which leaves two. The assertion must stop the test here,
  // since indexing a missing id below would yield a null parent and dereference it.
  ASSERT_EQ(parents.size(), 2u);
  EXPECT_EQ(parents[1]->sceneObject().name(), "skills");
  EXPECT_EQ(parents[4]->sceneObject().name(), "cells");
  for (const auto& [row, skill] : Ctrl()._skillDict) {
    EXPECT_EQ(skill->transform().localPosition(), Vector3());
    EXPECT_EQ(skill->transform().localScale(), Vector3(1.f, 1.f, 1.f));
  }
  // The object of the inert template is still created under skills, although the dictionary does
  // not know it.
  engine::Transform* inert = MapObject()->transform().find("skills/boss_inert");
  EXPECT_NE(inert, nullptr);
}

TEST_F(BossSkillCtrlTest, OneShotRowsActAtOnceAndNeverAgain) {
  StartBoss("1");
  // The single deployment has already happened by the time StartBoss returns.
  EXPECT_EQ(Deploys(1), 1);
  harness->runFor(20.f);
  EXPECT_EQ(Deploys(1), 1);
}

// Frames of 0.1 s: the first deployment of a 5 s row comes at 5 s or one frame later, then every 5 s or
// a little more.
TEST_F(BossSkillCtrlTest, TimedRowsActAtTheEndOfEachCountDown) {
  StartBoss("2");
  std::vector<float> times;
  float t = 0.f;
  // 160 frames make 16 s. Three periods of at most 5.25 s end by 15.75 s, and a fourth could not
  // end before 19.96 s, so exactly three are expected.
  for (int frame = 0; frame < 160; ++frame) {
    const int before = Deploys(2);
    harness->step(0.1f);
    t += 0.1f;
    if (Deploys(2) > before) times.push_back(t);
  }
  ASSERT_EQ(times.size(), 3u);
  // The lower bound sits just under 5 s to absorb the rounding of summing 0.1 in floats.
  EXPECT_GE(times[0], 4.99f);
  EXPECT_LE(times[0], 5.25f);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 4.99f);
    EXPECT_LE(times[i] - times[i - 1], 5.25f);
  }
}

TEST_F(BossSkillCtrlTest, ACoolTimeOfZeroActsOncePerFrame) {
  StartBoss("3");
  // Frames run while the level started may already have deployed this row, so only the difference
  // counts.
  const int before = Deploys(3);
  harness->steps(10);
  EXPECT_EQ(Deploys(3) - before, 10);
}

TEST_F(BossSkillCtrlTest, APausedGameHoldsEveryCountDown) {
  StartBoss("8");
  engine::Time::setTimeScale(0.f);
  // Five times the row's 2 s period, so a countdown that ignored the time scale would show.
  harness->runFor(10.f);
  EXPECT_EQ(Deploys(8), 0);
  engine::Time::setTimeScale(1.f);
  // Enough for one full period with some slack, but short of the 4 s at which a second deployment
  // would fall due.
  harness->runFor(2.2f);
  EXPECT_EQ(Deploys(8), 1);
}

TEST_F(BossSkillCtrlTest, ACountDownOutlivingItsMapDeploysNothing) {
  StartBoss("8");
  // Stops halfway through the 2 s countdown, so it is still pending when the map goes. The 5 s
  // that follow run well past its end.
  harness->runFor(1.f);
  engine::Object::destroy(MapObject());
  harness->runFor(5.f);
  EXPECT_EQ(Deploys(8), 0);
}

TEST_F(BossSkillCtrlTest, ALevelWithARecoverRowRecordsErasesAndTheNextOneStops) {
  StartBoss("6");
  EXPECT_TRUE(Ctrl().m_hasRecover);
  // Level 5 is a general level, so starting it has to drop both the recording flag and the skills
  // of level 4.
  Game().Init(5);
  RunUntilFighting();
  EXPECT_FALSE(Ctrl().m_hasRecover);
  EXPECT_TRUE(Ctrl()._skillDict.empty());
}

// Two overlapping hits come back newest first, one per deployment of a 10 s row.
TEST_F(BossSkillCtrlTest, RecoveryRestoresTheNewestEraseOfEachCellFirst) {
  StartBoss("7");
  // The starting count is kept because the cell's image may hold clear pixels of its own; full
  // recovery means returning to this number, not to zero.
  const int whole = ClearPixels();
  ASSERT_TRUE(Erase(WorldOf(10, 32), 4.f));
  const int first = ClearPixels();
  // The centre is 5 px from the first one, outside its radius of 4, so this touch lands on a pixel
  // that is still there. The radius of 8 then reaches back over most of the first disc.
  ASSERT_TRUE(Erase(WorldOf(15, 32), 8.f));  // over the first
  ASSERT_GT(ClearPixels(), first);
  // Just over one 10 s period, so a single deployment undoes the second erase alone and leaves the
  // first in place.
  harness->runFor(10.2f);
  EXPECT_EQ(ClearPixels(), first);
  harness->runFor(10.2f);
  EXPECT_EQ(ClearPixels(), whole);
}

TEST_F(BossSkillCtrlTest, AOneShotRecoveryActsBeforeAnythingIsErasedAndSoDoesNothing) {
  StartBoss("6");
  // The row's one deployment came at the start, when no erase was recorded, so nothing is left to
  // bring this one back.
  ASSERT_TRUE(Erase(WorldOf(10, 32), 4.f));
  const int cleared = ClearPixels();
  harness->runFor(30.f);
  EXPECT_EQ(ClearPixels(), cleared);
}

// Parts placed in a running level, off the cell or on it.
class BossErasingTest : public BossSkillCtrlTest {
 protected:
  // Builds the object inactive, so the sprite, the renderer handle and the position are all in
  // place before the part wakes on the last setActive. T must have an _sp handle. The scene object
  // owns the returned part, so the pointer dies with it.
  template <class T>
  T* Part(const std::shared_ptr<engine::Texture2D>& image, Vector3 at) {
    engine::SceneObject* o = engine::SceneObject::create("part");
    o->setActive(false);
    auto* sp = o->addComponent<engine::SpriteRenderer>();
    sp->sprite = engine::Sprite::whole(image);
    T* part = o->addComponent<T>();
    part->_sp = engine::Handle<engine::SpriteRenderer>(sp);
    o->transform().setPosition(at);
    o->setActive(true);
    return part;
  }
  int Announcements() const { return announcements; }
  void CountAnnouncements() {
    EventDispatcher::Instance()->AddListener(EnumEventType::Event_BossSkill_BombTrigger,
                                             Listener::lambda([this](BaseEventArgs&) { ++announcements; }));
  }
  // Counts by alpha alone; a cleared pixel keeps its colour.
  static int ClearIn(const engine::Texture2D& t) {
    int n = 0;
    for (const auto& c : t.pixelData()) n += c.a == 0;
    return n;
  }

  int announcements = 0;
};

// What one erase on a block should do. The cleared field is only compared with zero, so 1 stands
// for some pixels rather than an exact number.
struct BlockCase {
  const char* name;
  bool armoured;
  int cleared;  // pixels of the block's image
  float paid;
  int announced;
};

TEST_F(BossErasingTest, BlocksAnswerEveryEraseOpenOnesPayOnceArmouredOnesOnlyPulse) {
  const BlockCase cases[] = {
      {"open", false, 1, 5.f, 1},
      {"armoured", true, 0, 0.f, 0},
  };
  StartBoss("1");
  CountAnnouncements();
  const Color32 red(200, 0, 0, 255);
  // The blocks stand one unit apart, far more than their 20 px width, so each erase reaches only
  // the block of its own case.
  float x = 2.f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = Image(20, 20, [&](int, int) { return red; });
    auto* block = Part<BossDefensesBlock>(image, Maps().CenterPos + Vector3(x, 0.f, 0.f));
    x += 1.f;
    block->SetDefense(c.armoured);
    EXPECT_NE(block->_tex, image);  // its own copy
    // Taken anew for each case, because the first block's pay and announcement are still in the
    // totals when the second is hit.
    const float money = Money();
    const int heard = Announcements();
    // True for the armoured block as well: it answers the touch though it clears and pays nothing.
    EXPECT_TRUE(Erase(block->transform().position(), 3.f));  // off the cell: only the block answers
    EXPECT_EQ(ClearIn(*image), 0);
    EXPECT_EQ(ClearIn(*block->_tex) > 0, c.cleared > 0);
    EXPECT_FLOAT_EQ(Money() - money, c.paid);
    EXPECT_EQ(Announcements() - heard, c.announced);
  }
}

TEST_F(BossErasingTest, AnOpenBlocksEraseIsADiscAroundTheHitPixel) {
  StartBoss("1");
  auto* block = Part<BossDefensesBlock>(Image(40, 40, [](int, int) { return Color32(1, 2, 3, 255); }),
                                        Maps().CenterPos + Vector3(2.f, 0.f, 0.f));
  block->SetDefense(false);
  ASSERT_TRUE(Erase(block->transform().position(), 3.f));
  // Radius 3: columns of heights 3, 2 (sqrt 8), 2 (sqrt 5), 0, mirrored: 7 + 2 * (5 + 5 + 1) = 29.
  EXPECT_EQ(ClearIn(*block->_tex), 29);
  // Pixels are stored row by row, so this is column 20 of row 20 in the 40 px wide image, the one
  // under the block's centre.
  EXPECT_EQ(block->_tex->pixelData()[20 * 40 + 20].a, 0);
  EXPECT_EQ(block->_tex->pixelData()[20 * 40 + 20].r, 1);  // the colour stays
  // An overlapping second erase clears only what is left and is paid once more.
  const float money = Money();
  // 4.5 px to the right, past column 23 where the first disc ends, so it hits a pixel that is
  // still opaque, while its own radius of 3 reaches back into the cleared part.
  EXPECT_TRUE(Erase(block->transform().position() + Vector3(0.045f, 0.f, 0.f), 3.f));
  EXPECT_GT(ClearIn(*block->_tex), 29);
  EXPECT_FLOAT_EQ(Money() - money, 5.f);
}

// Only the cleared pixels change, and only their bounding square goes up to the renderer.
TEST_F(BossErasingTest, AnOpenBlocksEraseWritesOnlyThePixelsItClears) {
  StartBoss("1");
  // Alpha falls from 255 to 177 across the image: it is nowhere zero at the start, and neighbours
  // differ, so a write that flattened or shifted pixels would show up as a change.
  auto* block = Part<BossDefensesBlock>(
      Image(40, 40, [](int x, int y) { return Color32(1, 2, 3, static_cast<uint8_t>(255 - x - y)); }),
      Maps().CenterPos + Vector3(2.f, 0.f, 0.f));
  block->SetDefense(false);
  engine::Texture2D& image = *block->_tex;
  // Empties the list of changes left from setting the block up, so that the later call returns
  // only what the erase added.
  image.takeDirtyRects();
  // A copy, since pixelData shows the live image that the erase is about to change.
  const std::vector<Color32> before(image.pixelData().begin(), image.pixelData().end());
  ASSERT_TRUE(Erase(block->transform().position(), 3.f));
  int changed = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const Color32 was = before[static_cast<size_t>(y * 40 + x)];
      const Color32 now = image.pixelData()[static_cast<size_t>(y * 40 + x)];
      if (now == was) continue;
      ++changed;
      const int dx = x - 20, dy = y - 20;
      EXPECT_LE(dx * dx + dy * dy, 9) << x << "," << y;
      EXPECT_EQ(now, Color32(was.r, was.g, was.b, 0));
    }
  EXPECT_EQ(changed, 29);
  const auto dirty = image.takeDirtyRects();
  ASSERT_EQ(dirty.size(), 1u);
  // The hit pixel is (20, 20) and the radius 3, so the square starts at 20 - 3 = 17 and is 2 * 3 +
  // 1 = 7 wide.
  EXPECT_EQ(dirty[0], engine::RectInt(17, 17, 7, 7));

  // The same point again lies on a cleared pixel: a miss, and nothing is written.
  const uint64_t version = image.version();
  EXPECT_FALSE(Erase(block->transform().position(), 3.f));
  EXPECT_TRUE(image.takeDirtyRects().empty());
  EXPECT_EQ(image.version(), version);
}

// Two bombs within each other's reach over the cell: touching one sets both off in one frame, each
// erase announced once; the repeats find their pixels already clear.
TEST_F(BossErasingTest, TwoBombsChainAndTheRepeatsEraseNothingNew) {
  StartBoss("1", {{"cellInfo", "big96-1-1"}});
  CountAnnouncements();
  const int whole = ClearPixels();
  // 26 px apart: beyond each other's erase (20), within reach of each other's 20 px image.
  auto image = Image(20, 20, [](int, int) { return Color32(0, 0, 0, 255); });
  auto* a = Part<BossBombTabSkill>(image, Maps().CenterPos + Vector3(-0.3f, 0.f, 0.f));
  auto* b = Part<BossBombTabSkill>(image, Maps().CenterPos + Vector3(-0.3f, 0.26f, 0.f));
  a->Init(20);
  b->Init(20);
  // Handles instead of the raw pointers, because both objects are destroyed by the next frame and
  // a handle then reads as null.
  engine::Handle<engine::SceneObject> first(&a->sceneObject());
  engine::Handle<engine::SceneObject> second(&b->sceneObject());
  const float money = Money();
  // Calls the first bomb directly, so the second can only go off through the chain.
  EXPECT_TRUE(static_cast<ChildTrigger*>(a)->OnTrigger(a->transform().position()));
  EXPECT_EQ(Announcements(), 2);
  // Two erases at 5 each; a repeat that paid again would raise this sum.
  EXPECT_FLOAT_EQ(Money() - money, 10.f);
  const int cleared = ClearPixels();
  EXPECT_GT(cleared, whole);
  // The bombs leave the scene with this frame, and the unchanged pixel count after it shows that
  // no late erase follows.
  harness->step();
  EXPECT_FALSE(first.get());
  EXPECT_FALSE(second.get());
  EXPECT_EQ(ClearPixels(), cleared);
}

TEST_F(BossErasingTest, ABombOverAClearPixelGoesOffAloneAndErasesNothing) {
  StartBoss("1");
  CountAnnouncements();
  const int whole = ClearPixels();
  auto image = Image(4, 4, [](int, int) { return Color32(0, 0, 0, 255); });
  auto* a = Part<BossBombTabSkill>(image, Maps().CenterPos + Vector3(1.f, 0.f, 0.f));
  // 5 px above the first: outside its 4 px image, so the touch misses it, but well inside the
  // erase radius of 20. It would chain if the first bomb erased anything.
  auto* b = Part<BossBombTabSkill>(image, Maps().CenterPos + Vector3(1.f, 0.05f, 0.f));
  a->Init(20);
  b->Init(20);
  engine::Handle<engine::SceneObject> second(&b->sceneObject());
  // The touch counts as answered even though nothing is erased or announced.
  EXPECT_TRUE(Touch(a->transform().position()));
  EXPECT_EQ(Announcements(), 0);
  EXPECT_EQ(ClearPixels(), whole);
  harness->step();
  EXPECT_TRUE(second.get());
}

}  // namespace
}  // namespace battletest
