// The order in which a touch's events arrive, and who gets them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

namespace quarnfell_test {
namespace {

using engine::PointerEventData;
using engine::SceneObject;
using engine::Vector2;
using Log = std::vector<std::string>;

// Takes drags only (and hover), like a scrolling list under its items.
class DragOnly : public engine::UiBehaviour,
                 public engine::PointerEnterHandler,
                 public engine::PointerExitHandler,
                 public engine::InitializePotentialDragHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
 public:
  // Left null here, and note() uses it unchecked, so a test has to point it at a list before the
  // first event arrives.
  Log* log = nullptr;
  void onPointerEnter(PointerEventData&) override { note("enter"); }
  void onPointerExit(PointerEventData&) override { note("exit"); }
  void onInitializePotentialDrag(PointerEventData&) override { note("potential"); }
  void onBeginDrag(PointerEventData&) override { note("begin"); }
  void onDrag(PointerEventData&) override { note("drag"); }
  void onEndDrag(PointerEventData&) override { note("end"); }

 private:
  // Builds entries such as "List:begin", the same form as the entries in the expected lists, so
  // renaming an object in a test means changing its expected entries too.
  void note(const char* what) { log->push_back(name() + ":" + what); }
};

// Takes presses and clicks only.
class PressOnly : public engine::UiBehaviour,
                  public engine::PointerEnterHandler,
                  public engine::PointerExitHandler,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler,
                  public engine::PointerClickHandler {
 public:
  // Needs setting before any event, as in DragOnly. When both point at the same vector, the
  // entries of two objects interleave in true arrival order.
  Log* log = nullptr;
  void onPointerEnter(PointerEventData&) override { note("enter"); }
  void onPointerExit(PointerEventData&) override { note("exit"); }
  void onPointerDown(PointerEventData&) override { note("down"); }
  void onPointerUp(PointerEventData&) override { note("up"); }
  void onPointerClick(PointerEventData&) override { note("click"); }

 private:
  void note(const char* what) { log->push_back(name() + ":" + what); }
};

// Throws from the down handler alone. The message has to match the text that the throwing-handler
// test looks for in the log.
class ThrowsOnDown : public engine::UiBehaviour, public engine::PointerDownHandler {
 public:
  void onPointerDown(PointerEventData&) override { throw std::runtime_error("down went wrong"); }
};

// Adds a drag in equal steps to the shared fixture. Positions are anchored ones, turned into
// screen positions by screenAt for each call.
class PointerDeliveryTest : public UiFixture {
 protected:
  // Press at a, `frames` moves toward b, release at b (anchored positions).
  void dragBetween(Vector2 a, Vector2 b, int frames) {
    harness->press(screenAt(a));
    // The casts keep the fraction from being an integer division, which would give 0 for every
    // move but the last. The last move has i == frames and lands on b itself, so the release adds
    // no travel. From 0 to 30 in 3 frames the moves go to 10, 20 and 30.
    for (int i = 1; i <= frames; ++i) harness->moveTo(screenAt(a + (b - a) * (float(i) / float(frames))));
    harness->release(screenAt(b));
  }
};

TEST_F(PointerDeliveryTest, ATapGoesEnterDownUpClickThenExit) {
  makeTarget("A", canvas);
  auto result = harness->tap("Canvas/A");
  EXPECT_EQ(events, (Log{"A:enter", "A:down", "A:potential", "A:up", "A:click", "A:exit"}));
  EXPECT_EQ(result.hitPath, "Canvas/A");
  EXPECT_EQ(result.handlerPath, "Canvas/A");
  EXPECT_EQ(result.clickedPath, "Canvas/A");
  EXPECT_FALSE(result.swallowed);
}

TEST_F(PointerDeliveryTest, ADragOnThePressedObjectStillClicksThenDropsAndEnds) {
  // The target is 300 wide, so the 30 px of travel stays on it and the release still counts as a
  // click. The first of the three moves is 10 px from the press and already begins the drag, which
  // is why three drag entries follow a single begin.
  makeTarget("A", canvas, {}, {300.f, 300.f});
  dragBetween({0.f, 0.f}, {30.f, 0.f}, 3);
  EXPECT_EQ(events, (Log{"A:enter", "A:down", "A:potential", "A:begin", "A:drag", "A:drag", "A:drag", "A:up",
                         "A:click", "A:drop", "A:end", "A:exit"}));
}

TEST_F(PointerDeliveryTest, AMoveBelowTheThresholdIsStillATap) {
  makeTarget("A", canvas);
  dragBetween({0.f, 0.f}, {6.f, 6.f}, 2);  // 8.5 px from the press: under 10
  EXPECT_EQ(events, (Log{"A:enter", "A:down", "A:potential", "A:up", "A:click", "A:exit"}));
}

// The press belongs to Item and the drag to List. Once the drag begins on List, Item gets its up
// at once, between List:begin and the first List:drag, and the later release gives it no click.
// Hovering works differently: Item and its parent List both get enter and exit, the child first.
TEST_F(PointerDeliveryTest, ADragHandlerAboveTakesOverFromThePress) {
  SceneObject* list = makeRect("List", canvas, {}, {600.f, 600.f});
  list->addComponent<engine::Image>();
  list->addComponent<DragOnly>()->log = &events;
  SceneObject* item = makeRect("Item", list);
  item->addComponent<engine::Image>();
  item->addComponent<PressOnly>()->log = &events;
  dragBetween({0.f, 0.f}, {0.f, 40.f}, 3);  // stays over the item
  EXPECT_EQ(events, (Log{"Item:enter", "List:enter", "Item:down", "List:potential", "List:begin", "Item:up",
                         "List:drag", "List:drag", "List:drag", "List:end", "Item:exit", "List:exit"}));
}

TEST_F(PointerDeliveryTest, ADropGoesToTheObjectUnderTheReleaseBeforeTheEndDrag) {
  makeTarget("Source", canvas, {-100.f, 0.f});
  makeTarget("Target", canvas, {100.f, 0.f});
  // The first of the two moves lands at 0, between the targets, so Source gets its exit with no
  // enter anywhere. That exit comes ahead of Source:begin, so hover is brought up to date before
  // the drag is handled. The release is over Target, so Source gets up but no click.
  dragBetween({-100.f, 0.f}, {100.f, 0.f}, 2);
  EXPECT_EQ(events, (Log{"Source:enter", "Source:down", "Source:potential", "Source:exit", "Source:begin",
                         "Source:drag", "Target:enter", "Source:drag", "Source:up", "Target:drop",
                         "Source:end", "Target:exit"}));
}

TEST_F(PointerDeliveryTest, ACancelledTouchEndsWithoutClickOrDrop) {
  makeTarget("A", canvas, {}, {300.f, 300.f});
  harness->press(screenAt({0.f, 0.f}));
  // A move of 40 px is well past the drag threshold, so the cancel meets a touch that is both
  // pressed and dragging. That is why the list has up as well as end.
  harness->moveTo(screenAt({0.f, 40.f}));
  // The cancel is only queued here; the step on the next line lets the engine deliver it. Finger 0
  // is the one that press() holds when no finger is given.
  harness->engine().input().queue().touchCancel(0);
  harness->step();
  EXPECT_EQ(events,
            (Log{"A:enter", "A:down", "A:potential", "A:begin", "A:drag", "A:up", "A:end", "A:exit"}));
}

TEST_F(PointerDeliveryTest, ClicksCloserThanThreeTenthsOfASecondCount) {
  auto* probe = makeTarget("A", canvas)->getComponent<EventProbe>();
  harness->tap("Canvas/A");
  EXPECT_EQ(probe->clickCount, 1);
  // The wait is shorter than 0.3 s, and the frames of the first tap bring the gap between presses
  // to 0.23 s, so the count goes to 2. The later wait of 0.4 s is past the limit, so the count
  // starts again at 1.
  harness->runFor(0.2f);
  harness->tap("Canvas/A");
  EXPECT_EQ(probe->clickCount, 2) << "a second press 0.23 s after the first";
  harness->runFor(0.4f);
  harness->tap("Canvas/A");
  EXPECT_EQ(probe->clickCount, 1);
}

TEST_F(PointerDeliveryTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  SceneObject* a = makeRect("A", canvas);
  a->addComponent<engine::Image>();
  // The throwing handler is added before the probe, on the same object. The "A:down" entry
  // therefore shows that the exception did not stop the next handler, and the rest of the list
  // shows that the touch runs its normal course.
  a->addComponent<ThrowsOnDown>();
  a->addComponent<EventProbe>()->log = &events;
  harness->tap("Canvas/A");
  EXPECT_EQ(events, (Log{"A:enter", "A:down", "A:potential", "A:up", "A:click", "A:exit"}));
  EXPECT_TRUE(engine::Log::contains("down went wrong", engine::LogLevel::Exception));
}

TEST_F(PointerDeliveryTest, AnObjectDestroyedByItsOwnClickGoesAtTheFlush) {
  SceneObject* a = makeTarget("A", canvas);
  auto* button = a->addComponent<engine::Button>();
  // The listener destroys the object while its own click is being delivered. After the tap neither
  // a nor button may be used, so the checks go through a lookup by path and through the result.
  // There, clicked reads null once the object is gone, while clickedPath is text and keeps the
  // name.
  button->onClick.addListener([a] { engine::Object::destroyImmediate(a); });
  auto result = harness->tap("Canvas/A");
  EXPECT_EQ(events.back(), "A:exit") << "it still gets its exit in the frame of the click";
  EXPECT_EQ(harness->find("Canvas/A"), nullptr);
  EXPECT_EQ(result.clicked.get(), nullptr);
  EXPECT_EQ(result.clickedPath, "Canvas/A");
}

TEST_F(PointerDeliveryTest, NothingArrivesWithoutALivePointerModule) {
  makeTarget("A", canvas);
  // The two switches are tested one at a time: first only the pointer module is off, then it is
  // turned back on and the whole event system goes off. Both taps report an empty hit path.
  eventSystem->getComponent<engine::PointerInput>()->setEnabled(false);
  EXPECT_EQ(harness->tap("Canvas/A").hitPath, "");
  eventSystem->getComponent<engine::PointerInput>()->setEnabled(true);
  eventSystem->setEnabled(false);
  EXPECT_EQ(harness->tap("Canvas/A").hitPath, "");
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(engine::Log::contains("no event system", engine::LogLevel::Warning));
}

TEST_F(PointerDeliveryTest, PointerOverUiFollowsTheHeldTouch) {
  makeTarget("A", canvas);
  EXPECT_FALSE(eventSystem->isPointerOverUi());
  harness->press(screenAt({0.f, 0.f}));
  EXPECT_TRUE(eventSystem->isPointerOverUi());
  EXPECT_TRUE(eventSystem->isPointerOverUi(0));
  EXPECT_FALSE(eventSystem->isPointerOverUi(1));
  // The finger is still down but has left A, so the answer depends on where the touch is now and
  // not on where it was pressed.
  harness->moveTo(screenAt({300.f, 0.f}));
  EXPECT_FALSE(eventSystem->isPointerOverUi());
  harness->release(screenAt({300.f, 0.f}));
  EXPECT_FALSE(eventSystem->isPointerOverUi());
}

// Notes the unscaled time of its down and up, and counts its UpdateSelected calls.
class Timed : public engine::Selectable, public engine::UpdateSelectedHandler {
 public:
  // Both times start at -1. If neither event arrived, their difference would be 0 and the lower
  // bound in the test would fail.
  double downAt = -1.0;
  double upAt = -1.0;
  int updates = 0;
  void onPointerDown(PointerEventData& e) override {
    // The override replaces the handler of Selectable, so the base is called explicitly to keep
    // its own press handling.
    Selectable::onPointerDown(e);
    downAt = engine::Time::unscaledTime();
  }
  void onPointerUp(PointerEventData& e) override {
    Selectable::onPointerUp(e);
    upAt = engine::Time::unscaledTime();
  }
  void onUpdateSelected(engine::BaseEventData&) override { ++updates; }
};

TEST_F(PointerDeliveryTest, AHoldKeepsThePressDownForItsTimeAndTheSelectedObjectUpdatesEachFrame) {
  SceneObject* a = makeRect("A", canvas);
  a->addComponent<engine::Image>();
  auto* timed = a->addComponent<Timed>();
  auto result = harness->hold("Canvas/A", 1.f);
  EXPECT_FALSE(result.swallowed);
  EXPECT_EQ(result.handlerPath, "Canvas/A");
  // The small slack below allows for rounding when frame times are added up. The upper bound lets
  // the release come less than two frames of 1/60 s late, so a hold of 1 s may measure up to about
  // 1.033 s.
  EXPECT_GE(timed->upAt - timed->downAt, 1.0 - 1e-6);
  EXPECT_LT(timed->upAt - timed->downAt, 1.0 + 2.0 / 60.0);
  // The object stays selected after the finger has lifted, so five frames add five updates. Once
  // the selection is cleared, five more frames add none and the count stays at before + 5.
  int before = timed->updates;
  harness->steps(5);
  EXPECT_EQ(timed->updates, before + 5);
  eventSystem->setSelected(nullptr);
  harness->steps(5);
  EXPECT_EQ(timed->updates, before + 5);
}

TEST_F(PointerDeliveryTest, TwoFingersPressTwoTargetsIndependently) {
  makeTarget("A", canvas, {-200.f, 0.f});
  makeTarget("B", canvas, {200.f, 0.f});
  // Both downs are queued before a single step, so they arrive in the same frame. Finger 0 gets
  // its whole enter, down, potential sequence before finger 1 starts, and each release then
  // completes only the touch whose finger number it names.
  harness->engine().input().queue().touchDown(0, screenAt({-200.f, 0.f}));
  harness->engine().input().queue().touchDown(1, screenAt({200.f, 0.f}));
  harness->step();
  harness->release(screenAt({-200.f, 0.f}), 0);
  harness->release(screenAt({200.f, 0.f}), 1);
  EXPECT_EQ(events, (Log{"A:enter", "A:down", "A:potential", "B:enter", "B:down", "B:potential", "A:up",
                         "A:click", "A:exit", "B:up", "B:click", "B:exit"}));
}

}  // namespace
}  // namespace quarnfell_test
