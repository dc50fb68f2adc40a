/*
 * Tests the path from a JSON template file to live objects, and the cloning of live objects. Each
 * test writes small files, loads them through the asset system and instantiates them, then
 * inspects the objects and the recorded log. A probe component with bound fields of many kinds
 * shows what binding, reference resolving and the awake hook did, and in which order. Faults
 * inside a template are expected to warn and leave defaults, while a file without a usable root,
 * or one that grows past the object budget, gives null and an error.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/template/Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TempAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ComponentRegistry.h"

using engine::Handle;
using engine::Log;
using engine::LogLevel;
using engine::SceneObject;
using engine::Transform;

namespace {

// The values are not consecutive, so a name bound by its position in the list would give 1 instead
// of 3 for Angry.
enum class Mood : int { Calm = 0, Angry = 3 };

struct Stats {
  int hp = 1;
  std::vector<float> weights;
  // The nested type brings its own binder, which the probe passes on through object().
  static void Bind(engine::Binder<Stats>& b) { b.field("hp", &Stats::hp).field("weights", &Stats::weights); }
};

// Has one field for each kind of value a template can bind here: numbers, text, an enum, a color,
// a vector, references and a nested struct. The remaining members are runtime state, left out of
// Bind so that tests can tell what a load or a clone carries over.
class TemplateProbe : public engine::Behaviour {
 public:
  int count = 0;
  float speed = 1.f;
  std::string label;
  Mood mood = Mood::Calm;
  engine::Color tint = engine::Color::white();
  engine::Vector3 offset;
  Handle<SceneObject> target;
  Handle<engine::SpriteRenderer> renderer;
  Handle<TemplateProbe> peer;
  Stats stats;
  std::vector<std::string> log;  // runtime state: not bound
  // Records whether the target reference was already resolved when awake ran, which cannot be seen
  // from outside afterwards.
  bool awokeWithTarget = false;
  int pings = 0;
  int lastArg = 0;

  void Ping() { ++pings; }
  void Set(int v) { lastArg = v; }

  // The strings are the keys used in template files and in sendMessage. A key in a file without an
  // entry here is reported as an unknown field.
  static void Bind(engine::Binder<TemplateProbe>& b) {
    b.field("count", &TemplateProbe::count)
        .field("speed", &TemplateProbe::speed)
        .field("label", &TemplateProbe::label)
        .field("mood", &TemplateProbe::mood)
        .field("tint", &TemplateProbe::tint)
        .field("offset", &TemplateProbe::offset)
        .field("target", &TemplateProbe::target)
        .field("renderer", &TemplateProbe::renderer)
        .field("peer", &TemplateProbe::peer)
        .object("stats", &TemplateProbe::stats, &Stats::Bind)
        .method("Ping", &TemplateProbe::Ping)
        .method("Set", &TemplateProbe::Set);
  }

 protected:
  void awake() override {
    awokeWithTarget = static_cast<bool>(target);
    log.push_back("awake");
  }
};

}  // namespace

// A specialization cannot be declared inside the unnamed namespace, so that namespace is closed
// before this and reopened after it. The names listed here are the ones a file may use for the
// enum.
template <>
struct engine::EnumNames<Mood> {
  static constexpr std::pair<Mood, std::string_view> entries[] = {{Mood::Calm, "Calm"},
                                                                  {Mood::Angry, "Angry"}};
};

namespace {

void registerProbe() {
  // Runs once per process, because the registry outlives the single tests and the fixture calls
  // this before each of them.
  static const bool once = [] {
    engine::ComponentRegistry::shared().add<TemplateProbe, engine::Behaviour>("TemplateProbe");
    return true;
  }();
  (void)once;
}

class TemplateTest : public quarnfell_test::AssetsFixture {
 protected:
  void SetUp() override {
    AssetsFixture::SetUp();
    registerProbe();
    // Encodes a real 2 x 2 image instead of keeping a binary file around. The string is built from
    // a range, so zero bytes inside the PNG do not cut it short.
    files.write("Textures/dot.png", [] {
      engine::Texture2D t(2, 2);
      auto png = t.encodeToPNG();
      return std::string(png.begin(), png.end());
    }());
  }
  std::shared_ptr<engine::Template> load(const std::string& path) {
    return engine::Assets::load<engine::Template>(path);
  }
  // Counts what has been recorded since the log was last cleared. Tests use it to show that
  // nothing besides the expected warnings was logged.
  int warnings() const {
    int n = 0;
    for (auto& e : Log::recorded()) n += e.level == LogLevel::Warning;
    return n;
  }
};

TEST_F(TemplateTest, BuildsObjectsBindsFieldsAndResolvesReferencesBeforeAwake) {
  // The references point from the root to descendants that appear later in the file, so they can
  // be resolved only after the whole tree has been built.
  files.write("Prefabs/unit.template.json", R"({"format": 1, "root": {
    "name": "Unit", "tag": "Enemy", "layer": "UI",
    "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 2]},
    "components": [
      {"type": "TemplateProbe", "fields": {
        "count": 7, "speed": 2.5, "label": "hi", "mood": "Angry", "tint": "#FF000080", "offset": [1, 0, -1],
        "target": {"ref": "body/head"}, "renderer": {"ref": "body", "component": "SpriteRenderer"},
        "peer": {"ref": "body/head", "component": "TemplateProbe", "index": 1},
        "stats": {"hp": 9, "weights": [0.5, 1.5]}}}],
    "children": [
      {"name": "body", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Textures/dot", "drawMode": 1}}],
       "children": [{"name": "head", "active": false, "components": [{"type": "TemplateProbe"}, {"type": "TemplateProbe", "enabled": false}]}]}]}})");
  auto tpl = load("Prefabs/unit");
  ASSERT_NE(tpl, nullptr);
  SceneObject* unit = engine::instantiate(*tpl);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->name(), "Unit") << "no suffix";
  EXPECT_EQ(unit->tag, "Enemy");
  // The layer is given by name in the file and stored as a number; "UI" becomes 5.
  EXPECT_EQ(unit->layer, 5);
  EXPECT_EQ(unit->transform().localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(unit->transform().localScale(), engine::Vector3(2, 2, 2));
  EXPECT_NEAR(unit->transform().localEulerAngles().z, 90.f, 1e-3f);

  auto* probe = unit->getComponent<TemplateProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 7);
  EXPECT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->label, "hi");
  EXPECT_EQ(probe->mood, Mood::Angry);
  // The last two hex digits are the alpha: 80 is 128. Compared as Color32, in whole steps of
  // 1/255, to stay clear of float rounding.
  EXPECT_EQ(engine::Color32(probe->tint), engine::Color32(255, 0, 0, 128));
  EXPECT_EQ(probe->offset, engine::Vector3(1, 0, -1));
  EXPECT_EQ(probe->stats.hp, 9);
  EXPECT_EQ(probe->stats.weights, (std::vector<float>{0.5f, 1.5f}));
  EXPECT_TRUE(probe->awokeWithTarget) << "fields are bound before any hook runs";

  Transform* head = unit->transform().find("body/head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(probe->target.get(), &head->sceneObject());
  EXPECT_FALSE(head->sceneObject().activeSelf());
  auto headProbes = head->sceneObject().getComponents<TemplateProbe>();
  ASSERT_EQ(headProbes.size(), 2u);
  // The index counts components of the named type from 0, so 1 is the second probe on head. That
  // one is disabled and on an inactive object, and the reference still finds it.
  EXPECT_EQ(probe->peer.get(), headProbes[1]);
  EXPECT_FALSE(headProbes[1]->enabled());
  EXPECT_TRUE(headProbes[0]->log.empty()) << "an inactive child is not awoken";

  auto* sprite = unit->transform().find("body")->sceneObject().getComponent<engine::SpriteRenderer>();
  EXPECT_EQ(probe->renderer.get(), sprite);
  EXPECT_EQ(sprite->sprite, engine::Assets::load<engine::Sprite>("Textures/dot"));
  // Here the file gives the enum as the number 1 rather than by name.
  EXPECT_EQ(sprite->drawMode, engine::SpriteDrawMode::Sliced);
  EXPECT_EQ(warnings(), 0);
}

TEST_F(TemplateTest, IncludesMergeWithTheIncludingNodeOverridingKeys) {
  files.write("Fx/spark.template.json",
              R"({"root": {"name": "spark", "transform": {"position": [5, 0, 0], "scale": [3, 3, 3]},
                  "components": [{"type": "TemplateProbe", "fields": {"count": 4}}]}})");
  files.write("Ui/panel.template.json", R"({"root": {"name": "Panel", "children": [
      {"template": "Fx/spark", "name": "glow", "active": false, "transform": {"position": [1, 1, 0]}},
      {"template": "Fx/missing", "name": "hole"}]}})");
  SceneObject* panel = engine::instantiate(*load("Ui/panel"));
  ASSERT_NE(panel, nullptr);
  Transform* glow = panel->transform().find("glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_FALSE(glow->sceneObject().activeSelf());
  // The include says [5, 0, 0]. The node's own position wins, while the scale from the same
  // "transform" object survives, so the merge works key by key inside nested objects.
  EXPECT_EQ(glow->localPosition(), engine::Vector3(1, 1, 0));
  EXPECT_EQ(glow->localScale(), engine::Vector3(3, 3, 3))
      << "keys the node does not give come from the include";
  EXPECT_EQ(glow->sceneObject().getComponent<TemplateProbe>()->count, 4);
  // The node whose include is missing is still built from its own keys.
  EXPECT_NE(panel->transform().find("hole"), nullptr);
  EXPECT_TRUE(Log::contains("missing include Fx/missing", LogLevel::Warning));
}

TEST_F(TemplateTest, IncludeCyclesAndDeepNestingAreCutWithAWarning) {
  files.write("A.template.json", R"({"root": {"name": "a", "children": [{"template": "B"}]}})");
  files.write("B.template.json", R"({"root": {"name": "b", "children": [{"template": "A"}]}})");
  // Each file includes the next, D0 to D19. The last one names D20, which is not written, but the
  // nesting limit cuts the chain before it gets there.
  for (int i = 0; i < 20; ++i)
    files.write("D" + std::to_string(i) + ".template.json", R"({"root": {"template": "D)" +
                                                                std::to_string(i + 1) + R"(", "name": "d)" +
                                                                std::to_string(i) + R"("}})");
  // A cycle or excessive depth costs the offending branch, not the load: the root is still
  // returned.
  ASSERT_NE(engine::instantiate(*load("A")), nullptr);
  EXPECT_TRUE(Log::contains("include cycle through A", LogLevel::Warning));
  ASSERT_NE(engine::instantiate(*load("D0")), nullptr);
  EXPECT_TRUE(Log::contains("includes nest deeper than 16", LogLevel::Warning));
}

// Files whose roots hold ten children each including the next file: 1 + 10 + ... + 10^(levels-1) objects.
void writeTenfoldIncludes(quarnfell_test::TempAssets& files, const std::string& name, int levels) {
  // Level 0 is the file to load, and each level refers to the next by number. With three levels,
  // name0 has ten children from name1, each with ten from name2: 1 + 10 + 100 = 111 objects.
  for (int level = 0; level < levels; ++level) {
    std::string children;
    // The first part of the condition leaves the last level without children, since there is no
    // next file to include.
    for (int i = 0; level + 1 < levels && i < 10; ++i)
      children += std::string(i ? "," : "") + R"({"template": ")" + name + std::to_string(level + 1) +
                  R"(", "name": "c)" + std::to_string(i) + R"("})";
    files.write(name + std::to_string(level) + ".template.json",
                R"({"root": {"name": "n", "children": [)" + children + "]}}");
  }
}

TEST_F(TemplateTest, ALoadPastTheObjectBudgetIsRefusedNamingTheFile) {
  writeTenfoldIncludes(files, "Huge", 7);  // 1,111,111 objects from seven small files
  // The budget counts objects after includes are expanded; the size and number of the files say
  // little about it.
  EXPECT_EQ(engine::instantiate(*load("Huge0")), nullptr);
  EXPECT_TRUE(Log::contains("template Huge0: more than 10000 objects", LogLevel::Error));

  writeTenfoldIncludes(files, "Small", 3);  // 111 objects
  struct Case {
    int budget;
    bool loads;
  };
  // The limit is inclusive: 111 objects pass a budget of 111 and fail one of 110.
  for (const Case c : {Case{111, true}, Case{110, false}}) {
    SCOPED_TRACE(c.budget);
    // Each case must be judged by its own messages, because the second check also expects the
    // error to be absent when the load succeeds.
    Log::clearRecorded();
    engine::setMaxTemplateObjects(c.budget);
    SceneObject* o = engine::instantiate(*load("Small0"));
    EXPECT_EQ(o != nullptr, c.loads);
    // The 111th object is a child node written in Small1, so that is the file named as the place
    // where the budget was passed.
    EXPECT_EQ(Log::contains("(passed in Small1); not loaded", LogLevel::Error), !c.loads);
  }
  // The budget is a global setting and would otherwise stay at 110 for later tests. The checks in
  // the loop are non-fatal, so a failed one does not skip this line.
  engine::setMaxTemplateObjects(engine::kDefaultMaxTemplateObjects);
}

TEST_F(TemplateTest, BrokenPartsOnlyWarnAndKeepDefaults) {
  files.write("Bad.template.json", R"({"root": {"name": "Bad", "components": [
      {"type": "NoSuchThing"},
      {"type": "TemplateProbe", "fields": {"count": "seven", "speed": 3, "nope": 1, "target": {"ref": "ghost"}}}],
      "layer": "NoLayer"}})");
  SceneObject* bad = engine::instantiate(*load("Bad"));
  ASSERT_NE(bad, nullptr);
  auto* probe = bad->getComponent<TemplateProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 0) << "the default is kept";
  // A valid field next to broken ones is still applied; one bad value does not discard the
  // component.
  EXPECT_EQ(probe->speed, 3.f);
  EXPECT_FALSE(probe->target);
  for (const char* text :
       {"template Bad: unknown component type NoSuchThing", "wrong value type for TemplateProbe.count",
        "unknown field TemplateProbe.nope", "unresolved reference 'ghost'", "unknown layer"})
    EXPECT_TRUE(Log::contains(text, LogLevel::Warning)) << text;

  // Unlike the faults above, these leave nothing to build, so the load itself gives null: the
  // first is not valid JSON, the second has no root.
  files.write("NotJson.template.json", "{");
  files.write("NoRoot.template.json", R"({"format": 1})");
  EXPECT_EQ(load("NotJson"), nullptr);
  EXPECT_EQ(load("NoRoot"), nullptr);
  EXPECT_TRUE(Log::contains("a template needs a \"root\" object", LogLevel::Error));
}

// A value the field's type cannot hold whole is refused whole: no wrapped number, no list missing an item.
TEST_F(TemplateTest, ValuesThatDoNotFitKeepTheDefaultWithAWarning) {
  struct Case {
    const char* fields;
    const char* warning;
  };
  // The cases sit at or past the edge of each type: 3000000000 is above the int maximum of
  // 2147483647, 1e39 is above the largest float (about 3.4e38), the vector lacks a third number
  // and the color has five digits.
  const std::vector<Case> cases = {
      {R"({"count": 3000000000})", "wrong value type for TemplateProbe.count; the default is kept"},
      {R"({"speed": 1e39})", "wrong value type for TemplateProbe.speed; the default is kept"},
      {R"({"mood": "Sulky"})", "wrong value type for TemplateProbe.mood; the default is kept"},
      {R"({"offset": [1, 2]})", "wrong value type for TemplateProbe.offset; the default is kept"},
      {R"({"tint": "#12345"})", "wrong value type for TemplateProbe.tint; the default is kept"},
      {R"({"stats": {"weights": [0.5, "heavy"]}})",
       "wrong value type for field weights; the default is kept"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Log::clearRecorded();
    const std::string name = "Odd" + std::to_string(i);  // loaded templates are cached by path
    files.write(name + ".template.json", R"({"root": {"name": "Odd", "components": [
        {"type": "TemplateProbe", "fields": )" +
                                             std::string(c.fields) + "}]}}");
    SceneObject* odd = engine::instantiate(*load(name));
    ASSERT_NE(odd, nullptr);
    auto* probe = odd->getComponent<TemplateProbe>();
    // Every field is checked in every case, so a refused value must not disturb its neighbours
    // either.
    EXPECT_EQ(probe->count, 0) << c.fields;
    EXPECT_EQ(probe->speed, 1.f) << c.fields;
    EXPECT_EQ(probe->mood, Mood::Calm) << c.fields;
    EXPECT_EQ(probe->offset, engine::Vector3()) << c.fields;
    EXPECT_EQ(probe->tint, engine::Color::white()) << c.fields;
    // In the last case the 0.5 in front of "heavy" is valid by itself, yet it must not be left
    // behind in the list.
    EXPECT_TRUE(probe->stats.weights.empty()) << c.fields;
    EXPECT_TRUE(Log::contains(c.warning, LogLevel::Warning)) << c.warning;
    // Exactly one warning, so a bad value is neither reported twice nor followed by others.
    EXPECT_EQ(warnings(), 1) << c.fields;
  }
}

TEST_F(TemplateTest, AnInactiveRootStaysAsleepAndParentingKeepsLocalValues) {
  files.write("Off.template.json",
              R"({"root": {"name": "Off", "active": false, "transform": {"position": [1, 0, 0]},
                  "components": [{"type": "TemplateProbe"}]}})");
  SceneObject* holder = SceneObject::create("holder");
  holder->transform().setLocalPosition({10, 0, 0});
  SceneObject* off = engine::instantiate(*load("Off"), &holder->transform());
  EXPECT_FALSE(off->activeSelf());
  // An empty log means awake did not run while the root was inactive.
  EXPECT_TRUE(off->getComponent<TemplateProbe>()->log.empty());
  // By default the file's position is taken as local to the parent: 10 + 1 = 11.
  EXPECT_EQ(off->transform().position(), engine::Vector3(11, 0, 0));
  // With the last argument true the position from the file is kept in world space, so under a
  // parent at 10 the object still stands at 1.
  SceneObject* kept = engine::instantiate(*load("Off"), &holder->transform(), true);
  EXPECT_EQ(kept->transform().position(), engine::Vector3(1, 0, 0));
}

TEST_F(TemplateTest, ClonesRemapInnerReferencesKeepOuterOnesAndResetRuntimeState) {
  SceneObject* outside = SceneObject::create("outside");
  SceneObject* original = SceneObject::create("orig");
  SceneObject* child = SceneObject::create("child", &original->transform());
  // Inactive child and, further down, a disabled component: both states have to survive the clone.
  child->setActive(false);
  auto* a = original->addComponent<TemplateProbe>();
  auto* b = child->addComponent<TemplateProbe>();
  a->count = 3;
  a->target = Handle<SceneObject>(child);
  a->peer = Handle<TemplateProbe>(b);
  // Points outside the cloned tree, in contrast to the two references set on a just above, which
  // point into it.
  b->target = Handle<SceneObject>(outside);
  b->setEnabled(false);
  // Not a bound field, so it must not appear in the copy.
  a->log.push_back("runtime");

  SceneObject* copy = engine::instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->name(), "orig");
  auto* ca = copy->getComponent<TemplateProbe>();
  Transform* cchild = copy->transform().find("child");
  ASSERT_NE(cchild, nullptr);
  EXPECT_FALSE(cchild->sceneObject().activeSelf());
  auto* cb = cchild->sceneObject().getComponent<TemplateProbe>();
  EXPECT_EQ(ca->count, 3);
  // If the handle were copied as it is, the clone would act on the original's child.
  EXPECT_EQ(ca->target.get(), &cchild->sceneObject()) << "into the clone";
  EXPECT_EQ(ca->peer.get(), cb);
  EXPECT_EQ(cb->target.get(), outside) << "outside references are kept";
  EXPECT_FALSE(cb->enabled());
  // The single entry comes from the clone's own awake; the original's "runtime" entry was not
  // carried over.
  EXPECT_EQ(ca->log, std::vector<std::string>{"awake"}) << "unbound state starts fresh";
}

TEST_F(TemplateTest, TypeNamesAndBoundMethodsGoThroughTheRegistry) {
  SceneObject* o = SceneObject::create("o");
  // Adding by name returns a pointer to a base type, hence the cast.
  auto* probe = dynamic_cast<TemplateProbe*>(o->addComponent("TemplateProbe"));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->typeName(), "TemplateProbe");
  // The base was named when the probe was registered, and a lookup by that name finds the derived
  // component.
  EXPECT_EQ(o->getComponent("Behaviour"), probe) << "a base name matches";
  EXPECT_EQ(o->addComponent("Nope"), nullptr);
  EXPECT_TRUE(o->sendMessage("Ping"));
  // The argument travels in a std::any and holds an int, the type Set takes.
  EXPECT_TRUE(o->sendMessage("Set", std::any(42)));
  EXPECT_EQ(probe->pings, 1);
  EXPECT_EQ(probe->lastArg, 42);
  // False tells the caller that no component on the object has a method bound under that name.
  EXPECT_FALSE(o->sendMessage("Missing"));
}

}  // namespace

// Effect templates carry their particle clocks: the settings must reach the component, or every effect's
// length reads as the defaults.
TEST_F(TemplateTest, ParticleSystemSettingsComeFromTheTemplate) {
  files.write("Effects/spark.template.json", R"({"format": 1, "root": {"name": "Spark", "components": [
    {"type": "ParticleSystem", "fields": {
      "main": {"duration": 1.5, "loop": false, "startLifetime": {"min": 0.2, "max": 0.8}, "playOnAwake": false},
      "emission": {"rateOverTime": 30}}}]}})");
  SceneObject* spark = engine::instantiate(*load("Effects/spark"));
  ASSERT_NE(spark, nullptr);
  auto* ps = spark->getComponent<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FLOAT_EQ(ps->main.duration, 1.5f);
  EXPECT_FALSE(ps->main.loop);
  // startLifetime is an object with min and max inside "main", so this checks binding two levels
  // down.
  EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 0.8f);
  EXPECT_FLOAT_EQ(ps->emission.rateOverTime, 30.f);
  EXPECT_FALSE(ps->isPlaying()) << "playOnAwake off";
  // An unknown key would log a warning, so zero warnings means that each key in the file matched a
  // bound field.
  EXPECT_EQ(warnings(), 0);
}
