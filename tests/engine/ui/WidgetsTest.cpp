// Buttons, selection, toggles and their groups, sliders, and the UI event itself.
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiFixture.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace quarnfell_test {
namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::SceneObject;
using engine::Slider;
using engine::Toggle;
using engine::ToggleGroup;
using engine::Vector2;

class WidgetsTest : public UiFixture {
 protected:
  // The image makes the rect a hit target. The listener added here is the button's first, so it
  // runs ahead of those a test adds later.
  Button* makeButton(const std::string& name, SceneObject* parent, Vector2 at = {}) {
    SceneObject* o = makeRect(name, parent, at);
    o->addComponent<engine::Image>();
    auto* b = o->addComponent<Button>();
    // Captures a copy of the name, as the parameter is a reference that may not last until the
    // click.
    b->onClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  std::vector<std::string> clicks;
};

struct ButtonCase {
  const char* label;
  // A plain function pointer, so the case lambdas cannot capture anything and reach the parent
  // panel through the button they are given.
  void (*setup)(Button&);
  int clicks;
};

class ButtonClickTest : public WidgetsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonClickTest, OnlyAnActiveInteractableButtonClicks) {
  SceneObject* panel = makeRect("Panel", canvas, {}, {300.f, 300.f});
  Button* button = makeButton("OK", panel);
  GetParam().setup(*button);
  // The panel has no image of its own and the button sits at its centre, so a tap aimed at the
  // panel meets the button.
  harness->tap("Canvas/Panel");
  EXPECT_EQ(static_cast<int>(clicks.size()), GetParam().clicks) << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClickTest,
    ::testing::Values(
        ButtonCase{"plain", [](Button&) {}, 1},
        ButtonCase{"not interactable", [](Button& b) { b.setInteractable(false); }, 0},
        ButtonCase{"disabled", [](Button& b) { b.setEnabled(false); }, 0},
        ButtonCase{"group not interactable",
                   [](Button& b) {
                     // The group goes on the panel, not the button, to show that being not
                     // interactable passes down to children.
                     b.transform().parent()->sceneObject().addComponent<CanvasGroup>()->setInteractable(
                         false);
                   },
                   0},
        ButtonCase{"own group ignores the parent's",
                   [](Button& b) {
                     b.transform().parent()->sceneObject().addComponent<CanvasGroup>()->setInteractable(
                         false);
                     // The button's own group cuts it off from the panel's, so the panel's setting
                     // no longer reaches it and the click counts.
                     b.sceneObject().addComponent<CanvasGroup>()->setIgnoreParentGroups(true);
                   },
                   1},
        ButtonCase{"disabled group",
                   [](Button& b) {
                     auto* g = b.transform().parent()->sceneObject().addComponent<CanvasGroup>();
                     g->setInteractable(false);
                     // The group still says not interactable, but a disabled group has no effect.
                     g->setEnabled(false);
                   },
                   1}));

TEST_F(WidgetsTest, APressSelectsAnInteractableWidgetAndEmptySpaceDeselects) {
  Button* a = makeButton("A", canvas, {-200.f, 0.f});
  Button* b = makeButton("B", canvas, {200.f, 0.f});
  // B still takes the press, but it cannot become the selection; it can just end A's.
  b->setInteractable(false);
  harness->tap("Canvas/A");
  EXPECT_EQ(eventSystem->selected(), &a->sceneObject());
  EXPECT_TRUE(a->hasSelection());
  harness->tap("Canvas/B");
  EXPECT_EQ(eventSystem->selected(), nullptr) << "a press elsewhere drops the selection";
  EXPECT_FALSE(a->hasSelection());
  harness->tap("Canvas/A");
  // 700 above the centre is inside the 1920-high canvas and well clear of the buttons, which reach
  // 50 from their centres.
  harness->tapAt(screenAt({0.f, 700.f}));
  EXPECT_EQ(eventSystem->selected(), nullptr);
}

TEST_F(WidgetsTest, GroupAlphasMultiplyUpToAGroupThatIgnoresItsParents) {
  SceneObject* outer = makeRect("Outer", canvas);
  outer->addComponent<CanvasGroup>()->setAlpha(0.5f);
  SceneObject* middle = makeRect("Middle", outer);
  auto* middleGroup = middle->addComponent<CanvasGroup>();
  middleGroup->setAlpha(0.5f);
  SceneObject* leaf = makeRect("Leaf", middle);
  // The leaf has no group of its own, so the result is the product of its ancestors': 0.5 * 0.5.
  EXPECT_FLOAT_EQ(CanvasGroup::combinedAlpha(*leaf), 0.25f);
  middleGroup->setIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(CanvasGroup::combinedAlpha(*leaf), 0.5f);
  middleGroup->setEnabled(false);
  // The same 0.5 as before, but from the other group: the disabled one loses both its alpha and
  // its ignore flag, so the outer group counts again.
  EXPECT_FLOAT_EQ(CanvasGroup::combinedAlpha(*leaf), 0.5f) << "a disabled group counts for nothing";
}

// A component with methods a template or a persistent call can name.
class Receiver : public engine::Behaviour {
 public:
  // Not owned. Must be set before a method is called, since the methods use it without a check.
  std::vector<std::string>* log = nullptr;
  void Ping() { log->push_back("ping"); }
  // Stores whole tenths, so 0.5 becomes "take 5".
  void Take(float v) { log->push_back("take " + std::to_string(static_cast<int>(v * 10))); }
  static void Bind(engine::Binder<Receiver>& b) {
    b.method("Ping", &Receiver::Ping).method("Take", &Receiver::Take);
  }
};

class UiEventTest : public WidgetsTest {
 protected:
  // The base runs first because the receiver is created in the scene that the harness provides. As
  // in other fixtures, the static registers the type once for the whole process.
  void SetUp() override {
    WidgetsTest::SetUp();
    static bool registered = [] {
      engine::ComponentRegistry::shared().add<Receiver, engine::Behaviour>("UiEventTestReceiver");
      return true;
    }();
    (void)registered;
    receiver = SceneObject::create("Receiver")->addComponent<Receiver>();
    receiver->log = &calls;
  }
  // With an empty arg the method gets the value the event was invoked with; a given arg takes its
  // place.
  engine::PersistentCall call(const char* method, std::any arg = {}) {
    // The call holds a handle and not a plain pointer, so an event can tell that its target has
    // been destroyed.
    return {engine::Handle<engine::Component>(receiver), method, std::move(arg)};
  }
  Receiver* receiver = nullptr;
  std::vector<std::string> calls;
};

TEST_F(UiEventTest, PersistentCallsRunFirstAndSurviveRemoveAll) {
  engine::UiEvent<float> event;
  event.addListener([&](float v) { calls.push_back("runtime " + std::to_string(static_cast<int>(v * 10))); });
  // Invoked with 0.5, the first call passes that on as "take 5", Ping drops it as it has no
  // parameter, and the third uses its fixed 0.2 as "take 2".
  event.persistentCalls() = {call("Take"), call("Ping"), call("Take", 0.2f)};
  event.invoke(0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"take 5", "ping", "take 2", "runtime 5"}));
  calls.clear();
  // Clears the runtime listeners; the three persistent calls stay and run again below.
  event.removeAllListeners();
  event.invoke(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"take 1", "ping", "take 2"}));
}

TEST_F(UiEventTest, ADeadTargetIsSkippedAndAMissingMethodWarns) {
  engine::UiEvent<> event;
  // The unknown method comes first, so the "ping" shows that one failed call does not stop those
  // after it.
  event.persistentCalls() = {call("Nope"), call("Ping")};
  event.invoke();
  EXPECT_TRUE(engine::Log::contains("has no method Nope", engine::LogLevel::Warning));
  // The immediate form is needed because no frame runs between here and the next invoke, which
  // must find the target already gone.
  engine::Object::destroyImmediate(&receiver->sceneObject());
  EXPECT_NO_THROW(event.invoke());
  // The one entry is from the first invoke; the second added nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"ping"}));
}

TEST_F(UiEventTest, InvokeWalksASnapshotOfTheListeners) {
  engine::UiEvent<> event;
  int late = 0;
  int second = 0;
  // Declared ahead of the first listener, which reads it by reference. The id is filled in below,
  // before anything is invoked.
  int secondId = 0;
  event.addListener([&] {
    event.addListener([&] { ++late; });
    event.removeListener(secondId);
  });
  secondId = event.addListener([&] { ++second; });
  event.invoke();
  EXPECT_EQ(second, 1) << "removed during the call, it still ran in it";
  EXPECT_EQ(late, 0) << "added during the call, it waits for the next one";
  // The first listener runs again and adds another one, which also has to wait, so late rises by
  // one and not by two.
  event.invoke();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(late, 1);
  // The id was removed during the first invoke, and removing it again reports false.
  EXPECT_FALSE(event.removeListener(secondId));
}

TEST_F(UiEventTest, ANestedCallSeesRemovalsMadeBeforeItAndTheOuterCallKeepsItsOwn) {
  engine::UiEvent<int> event;
  std::vector<std::string> order;
  int thirdId = 0;
  event.addListener([&](int depth) {
    order.push_back("first@" + std::to_string(depth));
    // Without this check the nested call would start another, and so on without end.
    if (depth == 0) {
      // Removed before the nested call starts, so that call skips it, while the outer call already
      // under way still reaches it. This gives "third@0" but no "third@1".
      event.removeListener(thirdId);
      event.invoke(1);
    }
  });
  event.addListener([&](int depth) { order.push_back("second@" + std::to_string(depth)); });
  thirdId = event.addListener([&](int depth) { order.push_back("third@" + std::to_string(depth)); });
  event.invoke(0);
  EXPECT_EQ(order, (std::vector<std::string>{"first@0", "first@1", "second@1", "second@0", "third@0"}))
      << "the nested call started after the removal; the outer one started before it";
  EXPECT_EQ(event.listenerCount(), 2);
}

TEST_F(UiEventTest, RemoveAllDuringACallLetsThatCallFinishAndEmptiesTheNext) {
  engine::UiEvent<> event;
  int ran = 0;
  event.addListener([&] {
    ++ran;
    event.removeAllListeners();
    // Added after the clear, so it survives, but it waits for the next invoke. It adds 100 to tell
    // its run apart from the others.
    event.addListener([&] { ran += 100; });
  });
  event.addListener([&] { ++ran; });
  event.invoke();
  // One from each of the two original listeners: the second still runs although the first has just
  // cleared the list.
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(event.listenerCount(), 1) << "only the one added after the clear";
  event.invoke();
  // Just the surviving listener runs, 2 + 100.
  EXPECT_EQ(ran, 102);
}

TEST_F(UiEventTest, AThrowMidCallStillSweepsTheRemovalsItMade) {
  engine::UiEvent<> event;
  int secondId = 0;
  int second = 0;
  event.addListener([&] {
    // The removal comes before the throw, so the event has to finish it even though invoke is left
    // by an exception.
    event.removeListener(secondId);
    throw std::runtime_error("first failed");
  });
  secondId = event.addListener([&] { ++second; });
  EXPECT_THROW(event.invoke(), std::runtime_error);
  // The removed listener is gone from the count right after the throw, without waiting for another
  // invoke.
  EXPECT_EQ(event.listenerCount(), 1);
  EXPECT_THROW(event.invoke(), std::runtime_error);
  // The first time the throw ended the walk before reaching it, and the second time it was no
  // longer listed.
  EXPECT_EQ(second, 0);
  // A copy takes the listed listeners only.
  engine::UiEvent<> copy = event;
  EXPECT_EQ(copy.listenerCount(), 1);
}

TEST_F(UiEventTest, AThrowReachesTheCallerAndTheClickGuardLogsIt) {
  engine::UiEvent<> event;
  event.addListener([] { throw std::runtime_error("listener failed"); });
  EXPECT_THROW(event.invoke(), std::runtime_error);

  Button* button = makeButton("OK", canvas);
  button->onClick.addListener([] { throw std::runtime_error("click failed"); });
  // The same kind of throw, but on a click it is caught on the way and logged as an exception, so
  // the tap returns a normal result.
  auto result = harness->tap("Canvas/OK");
  EXPECT_EQ(result.clickedPath, "Canvas/OK");
  // The listener from makeButton was added first and had run before the second one threw.
  EXPECT_EQ(clicks, (std::vector<std::string>{"OK"}));
  EXPECT_TRUE(engine::Log::contains("click failed", engine::LogLevel::Exception));
}

class ToggleTest : public WidgetsTest {
 protected:
  Toggle* makeToggle(const std::string& name, Vector2 at, bool on) {
    SceneObject* o = makeRect(name, canvas, at);
    o->addComponent<engine::Image>();
    auto* t = o->addComponent<Toggle>();
    // The starting state is set without notifying and before the listener is added, so the list of
    // changes begins empty.
    t->setIsOnWithoutNotify(on);
    t->onValueChanged.addListener([this, name](bool v) { changes.push_back(name + (v ? ":on" : ":off")); });
    return t;
  }
  std::vector<std::string> changes;
};

TEST_F(ToggleTest, AClickFlipsAndNotifiesOnChangeOnly) {
  Toggle* t = makeToggle("T", {}, false);
  harness->tap("Canvas/T");
  EXPECT_TRUE(t->isOn());
  harness->tap("Canvas/T");
  EXPECT_FALSE(t->isOn());
  // The toggle is off already, so this is no change and reports nothing. The next line does change
  // it, but silently, so the list stays at two entries.
  t->setIsOn(false);
  t->setIsOnWithoutNotify(true);
  EXPECT_EQ(changes, (std::vector<std::string>{"T:on", "T:off"}));
  EXPECT_TRUE(t->isOn());
}

TEST_F(ToggleTest, TurningOneMemberOnTurnsTheOthersOffEachNotifying) {
  auto* group = canvas->addComponent<ToggleGroup>();
  Toggle* a = makeToggle("A", {-200.f, 0.f}, true);
  Toggle* b = makeToggle("B", {0.f, 0.f}, false);
  Toggle* c = makeToggle("C", {200.f, 0.f}, false);
  for (Toggle* t : {a, b, c}) t->setGroup(group);
  // Gives the group a frame to start with its members. A is on already, so nothing changes and
  // nothing is recorded.
  harness->step();
  harness->tap("Canvas/B");
  // The member going off reports before the one coming on.
  EXPECT_EQ(changes, (std::vector<std::string>{"A:off", "B:on"}));
  EXPECT_EQ(group->activeToggles(), (std::vector<Toggle*>{b}));

  changes.clear();
  harness->tap("Canvas/B");
  EXPECT_TRUE(b->isOn()) << "the group forbids switching the last one off";
  EXPECT_TRUE(changes.empty());

  // With this set, the same tap that was refused above now leaves no member on.
  group->setAllowSwitchOff(true);
  harness->tap("Canvas/B");
  EXPECT_FALSE(group->anyTogglesOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"B:off"}));
  (void)c;
}

TEST_F(ToggleTest, AGroupStartsWithExactlyOneOn) {
  auto* group = canvas->addComponent<ToggleGroup>();
  Toggle* a = makeToggle("A", {-200.f, 0.f}, false);
  Toggle* b = makeToggle("B", {0.f, 0.f}, false);
  for (Toggle* t : {a, b}) t->setGroup(group);
  // No member is on, so the group turns on the first, A, when it starts. That is the "A:on" in the
  // list below.
  harness->step();
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
  b->setIsOn(true);
  // The false asks for no notification, which is why the list has no "B:off".
  group->setAllTogglesOff(false);
  EXPECT_FALSE(group->anyTogglesOn()) << "set off on purpose, whatever allowSwitchOff says";
  EXPECT_EQ(changes, (std::vector<std::string>{"A:on", "A:off", "B:on"}));
}

// A slider 400 wide: its fill and handle areas stretch over it.
class SliderTest : public WidgetsTest {
 protected:
  // The type is a parameter so that a test can build a subclass with the same parts. The last fill
  // and handle are kept in members for the tests to look at.
  template <class S = Slider>
  S* makeSlider(engine::SliderDirection direction = engine::SliderDirection::LeftToRight) {
    SceneObject* o = makeRect("Slider", canvas, {}, {400.f, 40.f});
    o->addComponent<engine::Image>();
    auto* s = o->addComponent<S>();
    fill = stretched("Fill", stretched("Fill Area", o));
    handle = makeRect("Handle", stretched("Handle Slide Area", o), {}, {20.f, 40.f});
    handle->addComponent<engine::Image>();
    s->setFillRect(fill->rectTransform());
    s->setHandleRect(handle->rectTransform());
    s->setDirection(direction);
    // Added last, so nothing set while building the slider is recorded.
    s->onValueChanged.addListener([this](float v) { values.push_back(v); });
    return s;
  }
  SceneObject* stretched(const std::string& name, SceneObject* parent) {
    // With no size of its own and anchors on opposite corners, the rect covers its parent exactly
    // and follows it when it is resized.
    SceneObject* o = makeRect(name, parent, {}, {0.f, 0.f});
    o->rectTransform()->setAnchorMin({0.f, 0.f});
    o->rectTransform()->setAnchorMax({1.f, 1.f});
    return o;
  }
  SceneObject* fill = nullptr;
  SceneObject* handle = nullptr;
  std::vector<float> values;
};

struct SetCase {
  float min, max;
  bool whole;
  float start, input;
  float expected;
  bool notifies;
};

class SliderSetTest : public SliderTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SliderSetTest, SetClampsRoundsAndNotifiesOnChange) {
  const SetCase& c = GetParam();
  Slider* s = makeSlider();
  s->setMinValue(c.min);
  s->setMaxValue(c.max);
  s->setWholeNumbers(c.whole);
  s->setValueWithoutNotify(c.start);
  // Changing the limits may already have reported a value, and just the setValue below is to be
  // counted.
  values.clear();
  s->setValue(c.input);
  EXPECT_FLOAT_EQ(s->value(), c.expected);
  EXPECT_EQ(values.size(), c.notifies ? 1u : 0u);
  // Where the value lies in its range, from 0 to 1: 4 in 0 to 10 gives 0.4, and 0 in -5 to 5 gives
  // 0.5.
  float n = (c.expected - c.min) / (c.max - c.min);
  EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax().x, n);
  // The slide area stays stretched over the slider; the handle moves inside it by its own anchors.
  EXPECT_FLOAT_EQ(handle->transform().parent()->sceneObject().rectTransform()->anchorMin().x, 0.f);
  EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMin().x, n);
}

// Input is clamped or rounded first and compared with the old value afterwards. So 4.4 from a
// start of 4 rounds to 4 and reports nothing, while 3.6 from 0 rounds to 4 and does.
INSTANTIATE_TEST_SUITE_P(Cases, SliderSetTest,
                         ::testing::Values(SetCase{0.f, 1.f, false, 0.f, 0.25f, 0.25f, true},
                                           SetCase{0.f, 1.f, false, 0.5f, 2.f, 1.f, true},
                                           SetCase{0.f, 1.f, false, 0.5f, -3.f, 0.f, true},
                                           SetCase{0.f, 10.f, true, 0.f, 3.6f, 4.f, true},
                                           SetCase{0.f, 10.f, true, 4.f, 4.4f, 4.f, false},
                                           SetCase{-5.f, 5.f, false, 0.f, 0.f, 0.f, false}));

class CappedSlider : public Slider {
 protected:
  // The cap is applied before the base class stores and reports the value, so listeners hear 0.5
  // for an input of 0.9, not the raw input.
  void set(float v, bool notify) override { Slider::set(std::min(v, 0.5f), notify); }
};

TEST_F(SliderTest, ASubclassCanCapTheValue) {
  auto* s = makeSlider<CappedSlider>();
  s->setValue(0.9f);
  EXPECT_FLOAT_EQ(s->value(), 0.5f);
  EXPECT_EQ(values, (std::vector<float>{0.5f}));
}

struct PressCase {
  engine::SliderDirection direction;
  Vector2 press;
  float expected;
};

class SliderPressTest : public SliderTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SliderPressTest, APressSetsTheValueUnderThePointer) {
  Slider* s = makeSlider(GetParam().direction);
  // A vertical slider needs its long side upright. The fill and handle areas are stretched, so
  // they follow the new size.
  if (GetParam().direction == engine::SliderDirection::BottomToTop)
    s->rectTransform().setSizeDelta({40.f, 400.f});
  s->setValueWithoutNotify(0.5f);
  harness->tapAt(screenAt(GetParam().press));
  EXPECT_NEAR(s->value(), GetParam().expected, 1e-4f);
}

// On a length of 400 around the centre, 100 gives (100 + 200) / 400 = 0.75, right to left turns
// that into 0.25, and -100 from bottom to top gives 0.25. The last press, at 5, is on the handle,
// which is 20 wide and centred at 0; pressing the handle leaves the value at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderPressTest,
    ::testing::Values(PressCase{engine::SliderDirection::LeftToRight, {100.f, 0.f}, 0.75f},
                      PressCase{engine::SliderDirection::RightToLeft, {100.f, 0.f}, 0.25f},
                      PressCase{engine::SliderDirection::BottomToTop, {0.f, -100.f}, 0.25f},
                      PressCase{engine::SliderDirection::LeftToRight, {5.f, 0.f}, 0.5f}));

TEST_F(SliderTest, DraggingFollowsThePointerAtOnce) {
  Slider* s = makeSlider();
  s->setValueWithoutNotify(0.f);
  // At value 0 the handle is centred on the left end, so the press takes hold of it at its middle
  // and the drag has no offset.
  harness->press(screenAt({-200.f, 0.f}));
  harness->moveTo(screenAt({-196.f, 0.f}));  // under the drag threshold: a slider drags at once
  // 4 of 400 units is 0.01.
  EXPECT_NEAR(s->value(), 0.01f, 1e-4f);
  harness->moveTo(screenAt({0.f, 0.f}));
  EXPECT_NEAR(s->value(), 0.5f, 1e-4f);
  // 700 past the right end: the drag goes on outside the slider and the value stops at its
  // maximum.
  harness->moveTo(screenAt({900.f, 0.f}));
  EXPECT_FLOAT_EQ(s->value(), 1.f);
  harness->release(screenAt({900.f, 0.f}));
  EXPECT_EQ(values.back(), 1.f);
}

}  // namespace
}  // namespace quarnfell_test
