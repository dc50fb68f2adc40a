/*
 * Checks how objects, transforms and components are looked up and how the hierarchy reacts to
 * being rearranged. The tests share one small tree, built in the fixture's constructor, with an
 * inactive branch and two objects of the same name, so that the effects of activity and of scene
 * order can be seen. Lookups through SceneObject skip whatever is inactive, itself or through an
 * ancestor, while Transform::find walks the children regardless. Component lookups match by type,
 * base classes and interfaces included, and go by the order in which components were added.
 */
#include <gtest/gtest.h>

#include "engine/ProbeBehaviour.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

using engine::SceneObject;
using engine::Transform;
using enginetest::Journal;
using enginetest::Probe;

namespace {

// Has no base class of its own, so finding a component by this type means crossing from the
// component to an interface beside it.
struct Marker {
  virtual ~Marker() = default;
};
class MarkedProbe : public Probe, public Marker {};

// A base that cannot be made on its own, as the game's skill bases are.
class AbstractAction : public engine::Behaviour {
 public:
  virtual int act() = 0;
};
class ConcreteAction : public AbstractAction {
 public:
  int act() override { return 7; }
};

class Queries : public ::testing::Test {
 protected:
  // Builds UICanvas > UIContent > Hidden > Leaf, plus a second root also named UIContent. Hidden
  // is switched off before Leaf is created, so Leaf is active by its own flag but not in the
  // hierarchy.
  Queries() {
    engine::Log::setConsoleOutput(false);
    canvas = SceneObject::create("UICanvas");
    content = SceneObject::create("UIContent", &canvas->transform());
    hidden = SceneObject::create("Hidden", &content->transform());
    hidden->setActive(false);
    leaf = SceneObject::create("Leaf", &hidden->transform());
    twin = SceneObject::create("UIContent");
  }
  engine::testing::EngineHarness harness;
  SceneObject* canvas;
  SceneObject* content;
  SceneObject* hidden;
  SceneObject* leaf;
  SceneObject* twin;
};

}  // namespace

TEST_F(Queries, FindByNameAndPath) {
  // First in scene order, by path from a root, and with a leading slash.
  for (const char* query : {"UIContent", "UICanvas/UIContent", "/UICanvas/UIContent"}) {
    EXPECT_EQ(SceneObject::find(query), content) << query;
  }
  // Being inactive hides an object from the search by bare name and by full path alike.
  EXPECT_EQ(SceneObject::find("Hidden"), nullptr);
  EXPECT_EQ(SceneObject::find("UICanvas/UIContent/Hidden"), nullptr);
  EXPECT_EQ(SceneObject::find("Nobody"), nullptr);
  content->setActive(false);
  // With the first match inactive, the search goes on to the second object of that name instead of
  // giving up.
  EXPECT_EQ(SceneObject::find("UIContent"), twin);
}

TEST_F(Queries, TransformFindIncludesInactiveChildren) {
  EXPECT_EQ(canvas->transform().find("UIContent/Hidden/Leaf"), &leaf->transform());
  EXPECT_EQ(canvas->transform().find(""), &canvas->transform());
  EXPECT_EQ(canvas->transform().find("UIContent/Missing"), nullptr);
}

TEST_F(Queries, TagsSeeActiveObjectsOnly) {
  content->tag = "Panel";
  leaf->tag = "Panel";
  twin->tag = "Panel";
  EXPECT_EQ(SceneObject::findWithTag("Panel"), content);
  // Leaf carries the tag too, but it is left out because its parent is inactive. The others come
  // in scene order.
  EXPECT_EQ(SceneObject::findAllWithTag("Panel"), (std::vector<SceneObject*>{content, twin}));
}

TEST_F(Queries, GetComponentMatchesBasesAndInterfacesInAddOrder) {
  Probe* plain = canvas->addComponent<Probe>();
  MarkedProbe* marked = canvas->addComponent<MarkedProbe>();
  // MarkedProbe is a Probe as well, so both would match; the one added first wins.
  EXPECT_EQ(canvas->getComponent<Probe>(), plain);
  EXPECT_EQ(canvas->getComponent<Marker>(), marked);
  // The transform is a component but not a Behaviour, so it is not counted.
  EXPECT_EQ(canvas->getComponents<engine::Behaviour>().size(), 2u);
  EXPECT_EQ(plain->getComponent<Transform>(), &canvas->transform());
}

TEST_F(Queries, GetComponentOfAnAbstractBaseFindsTheConcreteOneOrNone) {
  EXPECT_EQ(canvas->getComponent<AbstractAction>(), nullptr) << "nothing to find, nothing to make";
  canvas->addComponent<Probe>();
  ConcreteAction* concrete = canvas->addComponent<ConcreteAction>();
  AbstractAction* found = canvas->getComponent<AbstractAction>();
  ASSERT_EQ(found, concrete);
  EXPECT_EQ(found->act(), 7);
  // The content object has no such component itself, so the search climbs to the canvas.
  EXPECT_EQ(content->getComponentInParent<AbstractAction>(), concrete);
}

TEST_F(Queries, InChildrenAndInParentSkipInactiveUnlessAsked) {
  Probe* deep = leaf->addComponent<Probe>();
  // The leaf sits below the inactive object, so the default search passes over its probe; the
  // argument true includes it.
  EXPECT_EQ(canvas->getComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(canvas->getComponentInChildren<Probe>(true), deep);
  Probe* top = canvas->addComponent<Probe>();
  EXPECT_EQ(content->getComponentInParent<Probe>(), top);
  EXPECT_EQ(canvas->getComponentsInChildren<Probe>(true), (std::vector<Probe*>{top, deep}));
  EXPECT_EQ(canvas->getComponentInChildren<Probe>(), top) << "starts with self";
}

TEST_F(Queries, SetParentRefusesCyclesAndMovesToLastSibling) {
  // Leaf is a descendant of the canvas, so this would close a loop. The call returns false, as it
  // does for an object made its own parent.
  EXPECT_FALSE(canvas->transform().setParent(&leaf->transform()));
  EXPECT_FALSE(canvas->transform().setParent(&canvas->transform()));
  SceneObject* a = SceneObject::create("A", &canvas->transform());
  EXPECT_EQ(a->transform().siblingIndex(), 1);
  // Indexes out of range are clamped, not refused. With two children, -1 becomes 0 and 99 becomes
  // 1, the last place.
  a->transform().setSiblingIndex(-1);
  EXPECT_EQ(a->transform().siblingIndex(), 0);
  a->transform().setSiblingIndex(99);
  EXPECT_EQ(a->transform().siblingIndex(), 1);
  twin->transform().setParent(&canvas->transform());
  EXPECT_EQ(canvas->transform().getChild(2), &twin->transform());
}

TEST_F(Queries, ReparentingUnderAnInactiveParentDeactivates) {
  // Static because a local would be gone before the fixture destroys the harness. It also keeps
  // its contents if the test is run again in the same process, hence the clear that follows.
  static Journal journal;  // the harness teardown still writes to it
  journal.clear();
  enginetest::addProbe(*twin, journal, "twin");
  journal.clear();
  twin->transform().setParent(&hidden->transform());
  // The probe's object keeps its own active flag; the inactive parent alone triggers the disable.
  // Moving it back to the root enables it again without a second awake.
  EXPECT_EQ(journal, Journal{"twin.onDisable"});
  journal.clear();
  twin->transform().setParent(nullptr);
  EXPECT_EQ(journal, Journal{"twin.onEnable"});
}

TEST_F(Queries, KeepAcrossScenesMarksTheRoot) {
  // Called on the deepest object, yet it is the root above it that gets marked, since a scene
  // change keeps or drops whole trees.
  SceneObject::keepAcrossScenes(leaf);
  EXPECT_TRUE(canvas->persistent());
  EXPECT_FALSE(twin->persistent());
}
