// The prop controller's modifiers as the cannons, the launcher and the wallet read them, the bomb prop's
// shot on maps of different size factors, and the pick-up base's cycle, badge, expiry and contacts.
#include <gtest/gtest.h>

#include <algorithm>

#include "ArsenalFixture.h"
#include "battle/props/BaseProp.h"
#include "battle/props/MulmatePropModel.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/LayerMask.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplatePool.h"

namespace battletest {
namespace {

// Tests of the prop controller on the arsenal fixture, which adds cannons and shots to a battle.
// The tests that fly shipped shots into a pick-up derive from it as well.
class PropTest : public ArsenalFixture {
 protected:
  PropCtrl& Props() { return *PropCtrl::Instance(); }
};

TEST_F(PropTest, TheSpeedPropHalvesEveryCannonsCooldownUntilItEnds) {
  StartLevel();
  // Two kinds of cannon, so that a modifier reaching only one of them would show.
  OnlyCannons({BallType::general, BallType::rocket});
  UseProp(PropType::batteryUpSpeed, 0.5f);
  for (BallType k : {BallType::general, BallType::rocket})
    EXPECT_FLOAT_EQ(Cannon(k).Cd(), Record(k).cd * 0.5f);
  Props().UsePropEnd(PropType::batteryUpSpeed);
  // The full cooldown is back as soon as the prop ends, with no frame run in between.
  for (BallType k : {BallType::general, BallType::rocket}) EXPECT_FLOAT_EQ(Cannon(k).Cd(), Record(k).cd);
}

TEST_F(PropTest, TheIncomePropAddsItsShareToEveryCoinGain) {
  StartLevel();
  const float before = Money();
  UseProp(PropType::incomeUp, 0.5f);
  // 100 coins with a share of 0.5 pay 150. After the end the same 100 pay 100, and the total reads
  // 250 because `before` is not taken again.
  Players().AddMoney(Foundation::Long2(100));
  EXPECT_FLOAT_EQ(Money() - before, 150.f);
  Props().UsePropEnd(PropType::incomeUp);
  Players().AddMoney(Foundation::Long2(100));
  EXPECT_FLOAT_EQ(Money() - before, 250.f);
}

TEST_F(PropTest, EveryEndRaisesThePropEndEventAndResetsOnlyItsOwnModifier) {
  StartLevel();
  std::vector<int> ended;
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Prop_End,
                                           Listener::lambda([&](BaseEventArgs& a) {
                                             // The event carries the prop type and a float; the
                                             // listener keeps the types in the order they arrive.
                                             if (auto* e = dynamic_cast<EventArgsTwo<PropType, float>*>(&a))
                                               ended.push_back(static_cast<int>(e->param1));
                                           }));
  // All four modifiers are on at once with the same value, so an end that cleared a neighbour's
  // would be seen.
  for (PropType t : {PropType::batteryUpSpeed, PropType::skillUpTime, PropType::incomeUp, PropType::autoBomb})
    Props().UsePropBegin(t, 0.3f);
  // Neither boom nor none holds a modifier here, yet ending them raises the event all the same.
  Props().UsePropEnd(PropType::boom);
  Props().UsePropEnd(PropType::none);
  Props().UsePropEnd(PropType::skillUpTime);
  // By number, boom is 4, none is 0 and skillUpTime is 2, in the order of the three calls.
  EXPECT_EQ(ended, (std::vector<int>{4, 0, 2}));
  EXPECT_FLOAT_EQ(Props().DeckCutCd, 0.3f);
  EXPECT_FLOAT_EQ(Props().SkillCutCd, 0.f);
  EXPECT_FLOAT_EQ(Props().MoneyAdd, 0.3f);
  EXPECT_FLOAT_EQ(Props().AutoBombCdMul, 0.3f);
}

// Operand 60 over the map's factor, which the cell multiplies back; a factor of 0 sends nothing rather
// than an infinite power.
TEST_F(PropTest, TheBombShotsPowerIsTheOperandOverTheMapsFactor) {
  // A negative eraseMul raises the factor: -0.25 gives 1.25 and 60 / 1.25 = 48. In floats 60 / 1.2
  // comes out just under 50.
  const struct {
    float eraseMul;  // the factor is 1 - eraseMul on these rows
    float factor;
    float radius;
  } cases[] = {{0.f, 1.f, 60.f}, {-0.25f, 1.25f, 48.f}, {-0.2f, 1.2f, 49.999996f}, {1.f, 0.f, 0.f}};
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    // The first row uses the fixture the framework has set up; each later one needs a new one for
    // its own map table.
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    SetMaps({MapRow(1, {{"eraseMul", c.eraseMul}})});
    StartLevel();
    // Checked before the shot, so that a wrong factor is not mistaken for a wrong division.
    ASSERT_FLOAT_EQ(Maps().MapFactor(), c.factor);
    Props().UsePropBegin(PropType::boom, 60.f);
    // The bomb is created in every case, with a factor of 0 too; there only its radius is 0.
    ASSERT_NE(Props().LastBomb(), nullptr);
    EXPECT_FLOAT_EQ(Props().LastBomb()->_radius, c.radius);
  }
}

TEST_F(PropTest, TheBombShotFliesThreeUnitsASecondInAnyStateAndErasesOnceWithItsSound) {
  StartLevel();
  NoTarget();
  Game().Reset();  // outside the fight
  Props().UsePropBegin(PropType::boom, 60.f);
  MulmatePropModel* bomb = Props().LastBomb();
  ASSERT_NE(bomb, nullptr);
  // It starts 7 units out. One second at 3 units a second leaves 4, and the 0.06 below covers
  // about one frame of flight at 60 frames a second.
  EXPECT_NEAR(engine::Vector3::distance(bomb->transform().position(), Maps().CenterPos), 7.f, 1e-3f);
  harness->runFor(1.f);
  EXPECT_NEAR(engine::Vector3::distance(bomb->transform().position(), Maps().CenterPos), 4.f, 0.06f);

  int attacks = 0;
  Listener count = Listener::lambda([&attacks](BaseEventArgs&) { ++attacks; });
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Map_Attack, count);
  // Plays the part of the cell: it calls the request's callback, which reports a landed erase. The
  // bomb is still 4 units out, far from the disc, so this answer alone makes it explode in the
  // next step.
  Listener erase = Listener::lambda([](BaseEventArgs& a) {
    if (auto* e = dynamic_cast<EraseMaskArgs*>(&a)) e->param3();
  });
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Cell_EraseMask, erase);
  harness->step(kFrame);
  // Both listeners go before the test ends; `count` refers to a local variable and must not be
  // called after it is gone.
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Cell_EraseMask, erase);
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Map_Attack, count);
  EXPECT_EQ(attacks, 1);
  // A bomb that has landed stops moving, so it cannot ask for another erase on its way.
  EXPECT_FALSE(bomb->_isMove);
  const auto& sounds = harness->audio();
  EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const engine::AudioRecord& r) {
    return r.clip.find("mulmateProp") != std::string::npos;
  }));
}

// The boom row missing from the prop table: the bomb still flies, explodes at scale 1, and says why.
TEST_F(PropTest, AMissingBoomRowLogsAndExplodesAtScaleOne) {
  // The source set below replaces the one for the whole game, so it has to serve the default maps
  // as well as the changed prop table.
  Json maps = Json::array();
  for (auto& r : DefaultMaps()) maps.push_back(std::move(r));
  TableSource::Set([maps = maps.dump()](const std::string& path) -> std::optional<std::string> {
    // Both map tables get the same rows, whichever of them the game reads.
    if (path == "JsonData/Map" || path == "JsonData/BTest_Map") return maps;
    auto text = TableSource::Folder(ShippedAssets())(path);
    // Other tables pass through as shipped, and a missing one stays missing.
    if (path != "JsonData/PropConfig" || !text) return text;
    // Copies every row but those of type 4, the boom prop.
    Json rows = Json::parse(*text);
    Json kept = Json::array();
    for (auto& r : rows)
      if (r.at("type") != 4) kept.push_back(r);
    return kept.dump();
  });
  StartLevel();
  Props().UsePropBegin(PropType::boom, 60.f);
  ASSERT_NE(Props().LastBomb(), nullptr);
  EXPECT_FLOAT_EQ(Props().LastBomb()->_fxScale, 1.f);
  bool logged = false;
  // The line may stand anywhere in the log, so all records are searched.
  for (const auto& e : engine::Log::recorded())
    logged |= e.text.find("no prop row of type boom") != std::string::npos;
  EXPECT_TRUE(logged);
}

// ---------------------------------------------------------------- the pick-up base

// A pick-up that records its collections.
class TestPickUp : public BaseProp {
 public:
  // Names of the objects that collected it, in order. A second entry for the same object would
  // mean a contact counted twice.
  std::vector<std::string> collected;
  // Replaces the reaction to a contact with a record and nothing else, so the showing goes on and
  // later shots can still be collected.
  void Colliection(engine::SceneObject& collObj) override { collected.push_back(collObj.name()); }
};

// Pick-ups on a bare engine, with no level, tables or shipped assets. Each test builds one pick-up
// at the origin and lets time or shots act on it.
class PickUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    harness = std::make_unique<engine::testing::EngineHarness>();
  }
  void TearDown() override { harness.reset(); }

  // The prop's object with its item, badge and trigger; settings apply before its first frame.
  TestPickUp* MakePickUp(const std::function<void(TestPickUp&)>& settings) {
    engine::SceneObject* root = engine::SceneObject::create("pickup");
    root->layer = kPickUpLayer;
    // The child "item" with "ad" below it is the same tree the template further down has; the
    // badge's sprite sits on "ad".
    engine::SceneObject* item = engine::SceneObject::create("item", &root->transform());
    engine::SceneObject* ad = engine::SceneObject::create("ad", &item->transform());
    ad->addComponent<engine::SpriteRenderer>();
    auto* box = root->addComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    // Added last, when the children and the collider it works with are already there.
    auto* prop = root->addComponent<TestPickUp>();
    settings(*prop);
    // The handle turns empty when the object is destroyed, so Live() can report an expiry without
    // touching freed memory.
    handle = engine::Handle<TestPickUp>(prop);
    return prop;
  }
  // A shot at the prop: a trigger body, tagged "Ball".
  engine::SceneObject* MakeShot(const std::string& name, int layer = 0, engine::Vector3 at = {}) {
    engine::SceneObject* shot = engine::SceneObject::create(name);
    shot->tag = "Ball";
    shot->layer = layer;
    shot->transform().setPosition(at);
    shot->addComponent<engine::BoxCollider2D>()->isTrigger = true;
    // The pick-up made above has no body, so the shot brings the one that a trigger contact needs.
    shot->addComponent<engine::Rigidbody2D>();
    return shot;
  }
  TestPickUp* Live() { return handle.get(); }
  // False for an expired pick-up as well as for a hidden one; tests that care about the difference
  // ask Live().
  bool Shown() { return Live() && Live()->IsShown(); }

  static constexpr int kPickUpLayer = 9;
  std::unique_ptr<engine::testing::EngineHarness> harness;
  engine::Handle<TestPickUp> handle;
};

// Hidden 2 s, then three showings of 5 s with 2 s between; the badge on the third; the fourth expires it.
TEST_F(PickUpTest, TheDefaultCycleShowsThreeTimesBadgesTheThirdAndExpiresAtTheFourth) {
  // Equal bounds take the chance out of the random wait.
  MakePickUp([](TestPickUp& p) { p._minCD = p._maxCD = 2.f; });
  struct Check {
    float at;
    bool alive, shown, badge;
  };
  // Shown from 2 to 7, 9 to 14 and 16 to 21 s; at 23 s the fourth showing is due and the pick-up
  // goes instead. Most checks stand 0.1 s from a change, the last ones a little further, as frames
  // add up.
  const Check checks[] = {{1.9f, true, false, false},  {2.1f, true, true, false},  {6.9f, true, true, false},
                          {7.1f, true, false, false},  {9.1f, true, true, false},  {16.1f, true, true, true},
                          {20.9f, true, true, true},   {21.2f, true, false, true}, {22.9f, true, false, true},
                          {23.3f, false, false, false}};
  float now = 0.f;
  for (const Check& c : checks) {
    SCOPED_TRACE(c.at);
    // The times count from the start, while runFor takes a duration.
    harness->runFor(c.at - now);
    now = c.at;
    ASSERT_EQ(Live() != nullptr, c.alive);
    if (!c.alive) continue;
    EXPECT_EQ(Shown(), c.shown);
    // The badge is compared only while the item shows, so the badge values of hidden rows have no
    // effect.
    if (c.shown) {
      EXPECT_EQ(Live()->BadgeShown(), c.badge);
    }
  }
}

TEST_F(PickUpTest, TheBadgeSettingsDecideWhichShowingsWearIt) {
  // With `front` the first freeNum showings wear the badge; without it, all but the first freeNum
  // do. That is why a count of 0 without `front` puts it on all three.
  const struct {
    bool front;
    int freeNum;
    std::vector<bool> badges;  // per showing
  } cases[] = {
      {true, 2, {true, true, false}}, {false, 0, {true, true, true}}, {false, 2, {false, false, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.front);
    TearDown();
    SetUp();
    MakePickUp([&](TestPickUp& p) {
      p._minCD = p._maxCD = 1.f;
      p._singTime = 1.f;
      p._isFrontVideo = c.front;
      p._freeVideoNum = c.freeNum;
    });
    // Without this step the loop could take the state before the first frame for a showing.
    harness->step();  // its first frame hides it
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(harness->runUntil([this] { return Shown(); }, 3.f));
      seen.push_back(Live()->BadgeShown());
      // Waiting for the item to hide keeps one showing from being read twice.
      ASSERT_TRUE(harness->runUntil([this] { return !Shown(); }, 3.f));
    }
    EXPECT_EQ(seen, c.badges);
  }
}

TEST_F(PickUpTest, NoShowingsAllowedExpiresAtTheFirstShow) {
  MakePickUp([](TestPickUp& p) {
    // Shows at once instead of after a wait, so the limit of 0 is met in the first frame; the
    // second step leaves time for the object to be gone.
    p._isStartCreate = true;
    p._triggerMaxNum = 0;
  });
  harness->step();
  harness->step();
  EXPECT_EQ(Live(), nullptr);
}

TEST_F(PickUpTest, OnlyAShotOffItsLayerCollectsAndOnlyWhileShown) {
  MakePickUp([](TestPickUp& p) { p._minCD = p._maxCD = 2.f; });
  // Placed at the origin, right on the hidden pick-up, and left there until the item shows.
  MakeShot("early");
  harness->runFor(1.f);
  EXPECT_TRUE(Live()->collected.empty()) << "hidden: the collider is off";
  // 2.2 s in all, just past the end of the 2 s wait.
  harness->runFor(1.2f);
  MakeShot("same layer", kPickUpLayer);
  // The tag is changed before any step runs, so no contact happens while it is still "Ball".
  MakeShot("untagged")->tag = "Untagged";
  harness->runFor(0.1f);
  EXPECT_EQ(Live()->collected, (std::vector<std::string>{"early"})) << "the waiting shot, once shown";
  // The same showing is still on, so one collection does not close the item to the next shot.
  MakeShot("late");
  harness->runFor(0.1f);
  EXPECT_EQ(Live()->collected, (std::vector<std::string>{"early", "late"}));
}

TEST_F(PickUpTest, AnItemWithoutTheCycleExpiresAfterItsPayOuts) {
  MakePickUp([](TestPickUp& p) {
    // Without the cycle the limit counts pay-outs instead of showings.
    p._hasCD = false;
    p._isStartCreate = true;
    p._triggerMaxNum = 2;
  });
  harness->step();
  engine::SceneObject* shot = MakeShot("payer");
  // Called by hand, since the test's own reaction to a contact pays nothing. Two pay-outs use up
  // the limit but leave the item alive; the third goes past it and removes it, just as the fourth
  // showing does.
  for (int i = 0; i < 2; ++i) Live()->PayLoad(*shot);
  ASSERT_NE(Live(), nullptr);
  Live()->PayLoad(*shot);
  // The handle is read after a frame, when the removal has taken effect.
  harness->step();
  EXPECT_EQ(Live(), nullptr);
  harness->runFor(0.5f);  // a later contact finds nothing
}

// A pick-up made from a template as a map would carry it, on the "Prop" layer with the body, collected by
// the shipped satellite shot and launcher bomb flying into it.
class ShotPickUpTest : public PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    engine::ComponentRegistry& registry = engine::ComponentRegistry::shared();
    // The registry is shared by the whole process and outlives the fixture, while SetUp runs again
    // for each test and case, so the type is added only once.
    if (!registry.find("TestPickUp")) registry.add<TestPickUp, BaseProp>("TestPickUp");
    // Gives the layer name "Prop" its number; the template below refers to the layer by name.
    CopyShipped("layers.json");
    WriteFile("Prefabs/Props/testPickUp.template.json", R"({"format": 1, "root": {
      "name": "testPickUp", "tag": "Prop", "layer": "Prop",
      "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 0.5], "isTrigger": true}},
                     {"type": "Rigidbody2D"},
                     {"type": "TestPickUp", "fields": {"_isStartCreate": true}}],
      "children": [{"name": "item", "children": [{"name": "ad", "components": [{"type": "SpriteRenderer"}]}]}]}})");
  }
  TestPickUp* PlacePickUp(engine::Vector3 at) {
    engine::SceneObject* o = engine::TemplatePool::shared().spawn("Prefabs/Props/testPickUp");
    // Null when the template cannot be spawned; the caller asserts on it.
    if (!o) return nullptr;
    // Moved before its first frame, so it does not show at the spawn point first.
    o->transform().setPosition(at);
    return o->getComponent<TestPickUp>();
  }
};

TEST_F(ShotPickUpTest, AShippedShotFlyingIntoAPickUpCollectsIt) {
  // Each shot type has its own Init, so every case brings a small function that starts its shot.
  // They capture nothing, which lets them be plain function pointers.
  const struct {
    const char* shot;
    void (*launch)(engine::SceneObject&, engine::Vector3 from);
  } cases[] = {
      {"magneticBall", [](engine::SceneObject& o,
                          engine::Vector3 from) { o.getComponent<MagneticBallModel>()->Init(from, 0.f); }},
      {"auto",
       [](engine::SceneObject& o, engine::Vector3 from) {
         o.getComponent<AutoModel>()->Init(from, 0.f, BallMgr::Instance()->m_ballAuto, true);
       }},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shot);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    StartLevel();
    Players().IsOpenAutoBall = false;
    NoTarget();
    // An unknown layer name would give a negative number; the test would then say nothing about
    // the shipped layers.
    ASSERT_GE(engine::LayerMask::nameToLayer("Prop"), 0);
    const engine::Vector3 centre = Maps().CenterPos;
    // Held by handle, so a pick-up that vanished in flight would not leave a dangling pointer in
    // the checks below.
    engine::Handle<TestPickUp> pickUp(PlacePickUp(centre + engine::Vector3(0.f, 2.f, 0.f)));
    ASSERT_TRUE(pickUp.get());
    harness->step(kFrame);  // shown from its first frame
    ASSERT_TRUE(pickUp->IsShown());
    EXPECT_EQ(pickUp->sceneObject().layer, engine::LayerMask::nameToLayer("Prop"));

    engine::SceneObject* shot = engine::TemplatePool::shared().spawn(std::string("Prefabs/Basics/") + c.shot);
    ASSERT_NE(shot, nullptr);
    // Starts 1.5 units above the pick-up and flies down towards the centre, so the pick-up lies in
    // its path.
    c.launch(*shot, centre + engine::Vector3(0.f, 3.5f, 0.f));
    ASSERT_TRUE(harness->runUntil([&] { return !pickUp->collected.empty(); }, 3.f));
    // Exactly one entry: the shot is collected once, though it may overlap the box for several
    // frames.
    EXPECT_EQ(pickUp->collected, std::vector<std::string>{shot->name()});
    // The box is 0.5 high, so its top edge is 2.25 above the centre. The limit of 2.5 leaves 0.25
    // for the shot's own size and fails a contact reported too early.
    EXPECT_LT(shot->transform().position().y, centre.y + 2.5f) << "collected where the two meet";
  }
}

}  // namespace
}  // namespace battletest
