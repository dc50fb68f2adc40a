// Events beyond a touch's own: Move from the keys to the selection, the wheel's Scroll, and the drag
// threshold that the event system and each press may change.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"

namespace quarnfell_test {
namespace {

using engine::KeyCode;
using engine::MoveDirection;
using engine::SceneObject;
using engine::Vector2;

// Keys, wheel turns and drags made through the harness reach probe components, which record each
// event for the test to compare. Moves are kept as words from this function, so a failed
// comparison is readable; None leaves the switch and gives the last return. Move events need a
// selection, while wheel and drag go by the position on screen.
const char* directionName(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left:
      return "left";
    case MoveDirection::Up:
      return "up";
    case MoveDirection::Right:
      return "right";
    case MoveDirection::Down:
      return "down";
    case MoveDirection::None:
      break;
  }
  return "none";
}

class Navigated : public engine::Selectable, public engine::MoveHandler {
 public:
  std::vector<std::string> moves;
  void onMove(engine::AxisEventData& e) override { moves.push_back(directionName(e.moveDir)); }
};

class WheelProbe : public engine::UiBehaviour, public engine::ScrollHandler {
 public:
  std::vector<Vector2> turns;
  void onScroll(engine::PointerEventData& e) override { turns.push_back(e.scrollDelta); }
};

class NavigationEventsTest : public UiFixture {};

TEST_F(NavigationEventsTest, TheSelectionGetsOneMovePerNewDirection) {
  SceneObject* o = makeRect("Item", canvas);
  o->addComponent<engine::Image>();
  auto* item = o->addComponent<Navigated>();
  harness->keyDown(KeyCode::W);
  EXPECT_TRUE(item->moves.empty()) << "nothing is selected";
  // Released before anything is selected, so that the next press of W counts as a new direction.
  harness->keyUp(KeyCode::W);

  eventSystem->setSelected(o);
  harness->keyDown(KeyCode::W);
  harness->keyDown(KeyCode::D);  // W+D: a diagonal reads as its vertical part
  harness->keyUp(KeyCode::W);
  harness->keyUp(KeyCode::D);
  harness->holdKey(KeyCode::LeftArrow, 1.f);
  harness->holdKey(KeyCode::S, 0.5f);
  // W gives the first up, and adding D the second, since the diagonal is a new direction even
  // though it reads the same. Letting go of W leaves D and gives right. The long holds of the
  // arrow and of S add one move each.
  EXPECT_EQ(item->moves, (std::vector<std::string>{"up", "up", "right", "left", "down"}))
      << "a held key moves once, and releasing every key moves nothing";
}

TEST_F(NavigationEventsTest, TheWheelScrollsTheNearestHandlerUnderTheMouse) {
  SceneObject* list = makeRect("List", canvas, {}, {400.f, 400.f});
  auto* probe = list->addComponent<WheelProbe>();
  // The row lies under the mouse but has no scroll handler, so the turn must climb to the list.
  makeTarget("Row", list, {0.f, 100.f});
  harness->scroll(screenAt({0.f, 100.f}), {0.f, 2.f});
  // The list is 400 wide around the centre and ends at 200, so a turn at 450 misses it.
  harness->scroll(screenAt({450.f, 0.f}), {0.f, 5.f});
  harness->step();
  EXPECT_EQ(probe->turns, (std::vector<Vector2>{{0.f, 2.f}})) << "off the list, and with no turn, nothing";
}

struct ThresholdCase {
  const char* label;
  int systemThreshold;
  bool pressClearsThreshold;
  float move;
  bool drags;
};

// Clears the press's drag threshold when asked, as a slider does.
class EagerDrag : public EventProbe {
 public:
  bool eager = false;
  void onInitializePotentialDrag(engine::PointerEventData& e) override {
    // The base handler still runs, so the probe treats the event as usual.
    EventProbe::onInitializePotentialDrag(e);
    // Set on this press's own event data, so the event system's threshold stays as it was.
    if (eager) e.useDragThreshold = false;
  }
};

TEST_F(NavigationEventsTest, TheDragThresholdIsTheSystemsAndAPressMayDropIt) {
  const ThresholdCase cases[] = {
      {"under the default 10 px", 10, false, 6.f, false},
      {"past the default", 10, false, 12.f, true},
      {"a raised threshold keeps 30 px a tap", 50, false, 30.f, false},
      {"a press that drops it drags at the first pixel", 50, true, 1.f, true},
  };
  SceneObject* o = makeRect("Pad", canvas);
  o->addComponent<engine::Image>();
  auto* pad = o->addComponent<EagerDrag>();
  pad->log = &events;
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Threshold and eagerness are set anew for each case, because all cases share one pad and one
    // event system.
    eventSystem->setPixelDragThreshold(c.systemThreshold);
    pad->eager = c.pressClearsThreshold;
    events.clear();
    harness->drag("Canvas/Pad", {c.move, 0.f}, 1);
    bool began = std::find(events.begin(), events.end(), "Pad:begin") != events.end();
    bool clicked = std::find(events.begin(), events.end(), "Pad:click") != events.end();
    EXPECT_EQ(began, c.drags);
    EXPECT_TRUE(clicked) << "the pressed object is its own drag handler, so it still clicks";
  }
}

}  // namespace
}  // namespace quarnfell_test
