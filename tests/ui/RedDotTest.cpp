/*
 * Tests the red dot badges that appear on buttons when a condition for one of their types holds.
 * Scripted conditions are registered per type, the controller creates its conditions in Init, and
 * badges enter themselves in the controller's lists when they wake. A check then runs from the
 * badge through the controller to the conditions, and the answer switches the badge object on or
 * off. NotifyAll goes the other way, from a type to the badges listed under it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/testing/EngineHarness.h"
#include "ui/RedDotCtrl.h"
#include "ui/RedDotItem.h"

using engine::SceneObject;

namespace {

// Conditions whose answers the test scripts; each counts how often it was asked.
struct Script {
  bool answer = false;
  bool throws = false;
  int asked = 0;
};

// Holds a reference to its script, so a test can change the answer after the condition has been
// created.
class ScriptedCondition : public RedDotBase {
 public:
  explicit ScriptedCondition(Script& s) : script_(s) {}
  bool ShowRedDot(const std::vector<std::any>&, const std::vector<std::any>&) override {
    // Counted before the throw, so a condition that fails still shows up as asked.
    ++script_.asked;
    if (script_.throws) throw std::runtime_error("condition broke");
    return script_.answer;
  }

 private:
  Script& script_;
};

class RedDotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    // The makers are in place before a test calls Init. They hand out references into the scripts
    // map, which stay valid because a std::map doesn't move its entries when others are added.
    for (RedDotType type : {RedDotType::TaskDaily, RedDotType::TaskAchievement, RedDotType::Shop})
      RedDotCtrl::SetConditionMaker(
          type, [this, type] { return std::make_unique<ScriptedCondition>(scripts[type]); });
    engine::Log::clearRecorded();
  }

  // A button with a hidden badge object, registered under the given types.
  RedDotItem* MakeBadge(std::vector<RedDotType> types, bool badgeVisible = false) {
    SceneObject* button = SceneObject::create("button");
    SceneObject* dot = SceneObject::create("redDot", &button->transform());
    dot->setActive(badgeVisible);
    button->setActive(false);  // the fields are set before the badge wakes, as a template does
    auto* badge = button->addComponent<RedDotItem>();
    badge->_RedDot = engine::Handle<SceneObject>(dot);
    badge->redDotTypes = std::move(types);
    button->setActive(true);
    return badge;
  }
  static bool Shown(RedDotItem* badge) { return badge->_RedDot->activeSelf(); }
  // Uses find, since operator[] would create an empty list for a type that has none.
  static size_t Listed(RedDotType type) {
    auto& dict = RedDotCtrl::Instance()->RedDotObjDict;
    auto it = dict.find(type);
    return it == dict.end() ? 0 : it->second.size();
  }

  engine::testing::EngineHarness h;
  std::map<RedDotType, Script> scripts;
};

TEST_F(RedDotTest, ABadgeShowsWhenAnyOfItsTypesHoldsAndStopsAtTheFirst) {
  RedDotCtrl::Instance()->Init();
  RedDotItem* badge = MakeBadge({RedDotType::TaskDaily, RedDotType::TaskAchievement});

  // The first type says no, so the second has to be asked as well.
  badge->Check();
  EXPECT_FALSE(Shown(badge));
  EXPECT_EQ(scripts[RedDotType::TaskAchievement].asked, 1);

  scripts[RedDotType::TaskAchievement].answer = true;
  badge->Check();
  EXPECT_TRUE(Shown(badge));

  scripts[RedDotType::TaskDaily].answer = true;
  // Reset to zero, so the last check shows that the second type isn't asked once the first is
  // true.
  scripts[RedDotType::TaskAchievement].asked = 0;
  badge->Check();
  EXPECT_TRUE(Shown(badge));
  EXPECT_EQ(scripts[RedDotType::TaskAchievement].asked, 0) << "the first true type ends the check";
}

TEST_F(RedDotTest, BeforeInitAndForTypesWithoutAConditionEveryAnswerIsFalse) {
  scripts[RedDotType::TaskDaily].answer = true;
  EXPECT_FALSE(RedDotCtrl::Instance()->Check(RedDotType::TaskDaily, {}, {}));
  // Before Init the script is not even asked, although its answer would be true.
  EXPECT_EQ(scripts[RedDotType::TaskDaily].asked, 0);

  RedDotCtrl::Instance()->Init();
  EXPECT_TRUE(RedDotCtrl::Instance()->Check(RedDotType::TaskDaily, {}, {}));
  // Build has no scripted condition, and neither has None. An empty list of types is false as
  // well, since no type in it can hold.
  EXPECT_FALSE(RedDotCtrl::Instance()->Check(RedDotType::Build, {}, {}));
  EXPECT_FALSE(RedDotCtrl::Instance()->Check(RedDotType::None, {}, {}));
  EXPECT_FALSE(RedDotCtrl::Instance()->Check(std::vector<RedDotType>{}, {}, {}));
}

TEST_F(RedDotTest, AThrowingConditionIsLoggedCountsFalseAndTheNextTypeIsStillAsked) {
  RedDotCtrl::Instance()->Init();
  // The exception must not reach the caller, or the badge would miss the Shop type, which is true.
  scripts[RedDotType::TaskDaily].throws = true;
  scripts[RedDotType::Shop].answer = true;
  RedDotItem* badge = MakeBadge({RedDotType::TaskDaily, RedDotType::Shop});

  badge->Check();
  EXPECT_TRUE(Shown(badge));
  EXPECT_EQ(scripts[RedDotType::Shop].asked, 1);
  // The developer logger writes its errors as tagged lines.
  EXPECT_TRUE(engine::Log::contains("[ERROR]", engine::LogLevel::Error));
  EXPECT_TRUE(engine::Log::contains("condition broke", engine::LogLevel::Error));
}

TEST_F(RedDotTest, NotifyAllTouchesOnlyBadgesWhoseAnswerChangedWhileCheckForces) {
  RedDotCtrl::Instance()->Init();
  // The badge object is visible while the badge's cached answer is still false, so the two
  // disagree from the start.
  RedDotItem* startsVisible = MakeBadge({RedDotType::Shop}, /*badgeVisible=*/true);

  RedDotCtrl::Instance()->NotifyAll(RedDotType::Shop);
  EXPECT_TRUE(Shown(startsVisible)) << "false equals the cached state, so nothing is applied";
  // Check applies its answer without comparing it with the cached one, which is how the visible
  // object gets hidden at last.
  startsVisible->Check();
  EXPECT_FALSE(Shown(startsVisible));

  // The answer now differs from the cached false, so NotifyAll applies it.
  scripts[RedDotType::Shop].answer = true;
  RedDotCtrl::Instance()->NotifyAll(RedDotType::Shop);
  EXPECT_TRUE(Shown(startsVisible));
}

TEST_F(RedDotTest, ADestroyedBadgeLeavesEveryListItWasIn) {
  RedDotCtrl::Instance()->Init();
  RedDotItem* twoTypes = MakeBadge({RedDotType::TaskDaily, RedDotType::Shop});
  // A type given twice is listed twice, which makes 1 + 2 + 1 = 4 entries for Shop. Removal must
  // take out both, not just the first match.
  RedDotItem* twice = MakeBadge({RedDotType::Shop, RedDotType::Shop});
  RedDotItem* stays = MakeBadge({RedDotType::Shop});
  EXPECT_EQ(Listed(RedDotType::Shop), 4u);

  SceneObject::destroy(&twoTypes->sceneObject());
  SceneObject::destroy(&twice->sceneObject());
  // The destroyed badges leave the lists by the end of this frame.
  h.step();

  EXPECT_EQ(Listed(RedDotType::TaskDaily), 0u);
  ASSERT_EQ(Listed(RedDotType::Shop), 1u);
  EXPECT_EQ(RedDotCtrl::Instance()->RedDotObjDict[RedDotType::Shop][0].get(), stays);
  scripts[RedDotType::Shop].answer = true;
  // Notifying after the removal would run into a dead badge if an entry had been left behind.
  RedDotCtrl::Instance()->NotifyAll(RedDotType::Shop);
  EXPECT_TRUE(Shown(stays));
}

TEST_F(RedDotTest, ATemplateBadgeRegistersItselfAndChecksAtStartWhenAsked) {
  // Component types must be registered before the template is instantiated, because it names
  // RedDotItem as text.
  RegisterGameComponents();
  RedDotCtrl::Instance()->Init();
  scripts[RedDotType::TaskAchievement].answer = true;
  std::string error;
  auto tpl = engine::Template::parse(R"({ "root": { "name": "taskBtn",
      "components": [ { "type": "RedDotItem", "fields": {
        "_RedDot": { "ref": "redDot" }, "_isStartCheck": true,
        "redDotTypes": ["TaskDaily", "TaskAchievement"] } } ],
      "children": [ { "name": "redDot", "active": false } ] } })",
                                     "Badge", error);
  ASSERT_TRUE(tpl) << error;

  SceneObject* button = engine::instantiate(*tpl);
  // The badge enters the lists during instantiation, but its first check waits for the start in
  // the next frame, so the dot is still hidden here.
  EXPECT_EQ(Listed(RedDotType::TaskAchievement), 1u);
  EXPECT_FALSE(button->transform().find("redDot")->sceneObject().activeSelf());
  h.step();  // start
  EXPECT_TRUE(button->transform().find("redDot")->sceneObject().activeSelf());
}

}  // namespace
