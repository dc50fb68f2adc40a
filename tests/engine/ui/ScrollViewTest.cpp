// Dragging, elastic overshoot and return, inertia, and the value-changed event of the scroll view.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/ScrollView.h"

namespace quarnfell_test {
namespace {

using engine::MovementType;
using engine::SceneObject;
using engine::ScrollView;
using engine::Vector2;

// A 400 x 400 view over a 400 x 1200 content hung from the view's top-left, scrolling vertically.
class ScrollViewTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    SceneObject* view = makeRect("Scroll", canvas, {}, {400.f, 400.f});
    view->addComponent<engine::Image>();
    scroll = view->addComponent<ScrollView>();
    content = makeRect("Content", view, {}, {400.f, 1200.f})->rectTransform();
    // Anchors and pivot all sit at the top-left corner, so an anchored y of 0 means the top of the
    // content is showing. y grows as the content moves up, to 1200 - 400 = 800 at the bottom.
    content->setAnchorMin({0.f, 1.f});
    content->setAnchorMax({0.f, 1.f});
    content->setPivot({0.f, 1.f});
    content->setAnchoredPosition({0.f, 0.f});
    scroll->setContent(content);
    scroll->setHorizontal(false);
    scroll->onValueChanged.addListener([this](Vector2 v) { changes.push_back(v); });
    // The first frame may raise a value change of its own. It is dropped on the next line so that
    // each test starts with an empty list.
    harness->step();
    changes.clear();
  }
  float y() const { return content->anchoredPosition().y; }
  // A drag by (0, dy) screen pixels over `frames` frames, then the release.
  void dragBy(float dy, int frames) { harness->drag("Canvas/Scroll", {0.f, dy}, frames); }

  ScrollView* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  std::vector<Vector2> changes;
};

TEST_F(ScrollViewTest, ADragMovesTheContentByThePointersTravel) {
  // Without this the content would coast on after the release, and its stopping place would not
  // equal the travel of the finger.
  scroll->setInertia(false);
  harness->press("Canvas/Scroll");
  for (int i = 1; i <= 5; ++i) {
    // Each move goes 60 further, and y has to match the full distance from the press, the first
    // move included.
    harness->moveTo(screenAt({0.f, 60.f * static_cast<float>(i)}));
    EXPECT_FLOAT_EQ(y(), 60.f * static_cast<float>(i)) << "the drag threshold loses nothing";
  }
  harness->release(screenAt({0.f, 300.f}));
  harness->steps(5);
  EXPECT_FLOAT_EQ(y(), 300.f) << "without inertia it stops at the release";
  // The position reads 1 at the top and 0 at the bottom, over a range of 1200 - 400 = 800. At 300
  // it is 1 - 0.375 = 0.625.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f - 300.f / 800.f, 1e-5f);
}

TEST_F(ScrollViewTest, InertiaCarriesOnAndDecaysToAStop) {
  dragBy(60.f, 3);
  float released = y();
  EXPECT_GT(scroll->velocity().y, 0.f);
  std::vector<float> steps;
  float last = released;
  // The condition doubles as a recorder: each call stores how far the content moved since the call
  // before. The run gives up after 5 s, and stopped is then false.
  bool stopped = harness->runUntil(
      [&] {
        steps.push_back(y() - last);
        last = y();
        return scroll->velocity().y == 0.f;
      },
      5.f);
  EXPECT_TRUE(stopped);
  EXPECT_GT(y(), released);
  // The first sample is left out of the comparison, and 1e-3 absorbs rounding.
  for (size_t i = 2; i < steps.size(); ++i)
    EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << "each frame moves less";
  float at = y();
  harness->steps(10);
  EXPECT_EQ(y(), at);
}

TEST_F(ScrollViewTest, PullingPastTheTopStretchesElasticallyAndSpringsBack) {
  harness->press("Canvas/Scroll");
  // Pulls down in four moves of 50 while the content is already at its top, so all 200 is
  // overshoot. The content trails the finger and stands at about -86.3 instead of -200.
  for (int i = 1; i <= 4; ++i) harness->moveTo(screenAt({0.f, -50.f * static_cast<float>(i)}));
  // 200 past the end of a 400 view: (1 - 1 / (200 * 0.55 / 400 + 1)) * 400.
  EXPECT_NEAR(y(), -(1.f - 1.f / 1.275f) * 400.f, 1e-3f);
  harness->release(screenAt({0.f, -200.f}));
  EXPECT_LT(y(), 0.f);
  harness->runFor(1.f);
  EXPECT_NEAR(y(), 0.f, 0.05f);
  // The return comes from below zero, so a positive y would mean that it had swung past the edge.
  EXPECT_LE(y(), 0.f) << "the return does not overshoot";
}

TEST_F(ScrollViewTest, ClampedContentStopsAtTheEdge) {
  scroll->setMovementType(MovementType::Clamped);
  dragBy(-200.f, 4);
  EXPECT_FLOAT_EQ(y(), 0.f);
  // Far more than the 800 there is to scroll. The 30 extra frames give leftover speed the chance
  // to push past the edge, which clamping must prevent.
  dragBy(2000.f, 4);
  harness->steps(30);
  EXPECT_FLOAT_EQ(y(), 800.f);
}

TEST_F(ScrollViewTest, EveryMovingFrameAndEveryCodeWriteRaisesOneValueChange) {
  harness->press("Canvas/Scroll");
  std::vector<int> perFrame;
  for (int i = 1; i <= 3; ++i) {
    size_t before = changes.size();
    harness->moveTo(screenAt({0.f, 40.f * static_cast<float>(i)}));
    perFrame.push_back(static_cast<int>(changes.size() - before));
  }
  harness->release(screenAt({0.f, 120.f}));
  // Follows the coasting to its end. Each frame has to raise exactly one change if y moved and
  // none if it did not.
  while (scroll->velocity().y != 0.f) {
    size_t before = changes.size();
    float was = y();
    harness->step();
    perFrame.push_back(static_cast<int>(changes.size() - before));
    EXPECT_EQ(perFrame.back(), y() != was ? 1 : 0);
  }
  EXPECT_EQ(perFrame[0], 1);
  EXPECT_EQ(perFrame[1], 1);
  EXPECT_EQ(perFrame[2], 1);

  changes.clear();
  harness->steps(3);
  EXPECT_TRUE(changes.empty()) << "nothing moves, nothing is raised";
  // The write moves the content at once, but the event is counted after three frames, and there
  // must be just one, not one per frame.
  scroll->setVerticalNormalizedPosition(0.f);
  EXPECT_FLOAT_EQ(y(), 800.f);
  harness->steps(3);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].y, 0.f, 1e-5f);
  // y stays at 800 while the range grows from 800 to 1200, so the normalized position goes from 0
  // to about 0.33. The list was not cleared after the write, hence a total of 2.
  content->setSizeDelta({400.f, 1600.f});
  harness->step();
  EXPECT_EQ(changes.size(), 2u) << "a content size change counts too";
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewSettlesAtTheTop) {
  // The content is now shorter than the 400 view, so there is no range to scroll. The normalized
  // position then reads 0 even at the top, where longer content reads 1.
  content->setSizeDelta({400.f, 100.f});
  harness->steps(2);
  dragBy(150.f, 3);
  harness->runFor(1.5f);
  EXPECT_NEAR(y(), 0.f, 0.05f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
}

TEST_F(ScrollViewTest, ADragEndsInAFlingUnlessTheFingerRestsFirst) {
  harness->drag("Canvas/Scroll", {0.f, 120.f}, 4);
  EXPECT_GT(scroll->velocity().y, 100.f);
  float released = y();
  harness->steps(10);
  EXPECT_GT(y(), released + 20.f) << "it coasts on after the finger lifted";

  scroll->setVerticalNormalizedPosition(1.f);
  // Same travel and same number of frames, but the finger stays still for 30 frames before it
  // lifts. The speed fades in that time, so ten frames later the content has moved by less than 1
  // instead of more than 20.
  harness->drag("Canvas/Scroll", {0.f, 120.f}, 4, 0, 30);
  released = y();
  harness->steps(10);
  EXPECT_NEAR(y(), released, 1.f) << "the rest let the velocity die";
}

struct WheelCase {
  const char* label;
  MovementType movement;
  float startY;
  Vector2 turn;
  float expectedY;
};

TEST_F(ScrollViewTest, TheWheelMovesTheContentAtOnce) {
  // With a sensitivity of 50, a turn of -3 moves y by +150 and a turn of 2 by -100. In the
  // sideways case the larger x part wins and keeps its sign: 400 - 4 * 50 = 200. The clamped turns
  // would reach -200 and 1000 and are held at 0 and 800.
  const WheelCase cases[] = {
      {"a turn down shows what is below", MovementType::Elastic, 0.f, {0.f, -3.f}, 150.f},
      {"a turn up shows what is above", MovementType::Elastic, 400.f, {0.f, 2.f}, 300.f},
      {"a sideways turn scrolls a vertical-only view", MovementType::Elastic, 400.f, {-4.f, 1.f}, 200.f},
      {"clamped stops at the top", MovementType::Clamped, 50.f, {0.f, 5.f}, 0.f},
      {"clamped stops at the bottom", MovementType::Clamped, 750.f, {0.f, -5.f}, 800.f},
  };
  scroll->setScrollSensitivity(50.f);
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(c.label);
    scroll->setMovementType(c.movement);
    // Each case starts where the last one left the view, so any remaining speed is stopped before
    // the content is placed.
    scroll->stopMovement();
    content->setAnchoredPosition({0.f, c.startY});
    // Lets the placement raise its own change, which is then cleared, so that the single change
    // counted below is from the wheel.
    harness->step();
    changes.clear();
    harness->scroll(screenAt({0.f, 0.f}), c.turn);
    EXPECT_FLOAT_EQ(y(), c.expectedY);
    EXPECT_EQ(changes.size(), 1u);
  }
}

TEST_F(ScrollViewTest, TheWheelOutsideTheViewMovesNothing) {
  // The view reaches from -200 to 200, so a point at 400 is beside it.
  harness->scroll(screenAt({400.f, 0.f}), {0.f, -3.f});
  EXPECT_FLOAT_EQ(y(), 0.f);
}

// Caps the content at 300 through the protected position hook and records the drag's start.
class CappedScrollView : public ScrollView {
 public:
  // No drag in the test starts at (-1, -1), so this value would show that the start was never
  // recorded.
  Vector2 startSeen{-1.f, -1.f};
  int writes = 0;
  void onBeginDrag(engine::PointerEventData& e) override {
    // The base goes first because it sets the start position that the next line reads.
    ScrollView::onBeginDrag(e);
    startSeen = contentStartPosition();
  }
  void quietMove(Vector2 to) {
    // The qualified call goes around the override below, so it is neither capped nor counted.
    // Taking the snapshot straight afterwards makes the new position the one later frames compare
    // with, so no change is raised.
    ScrollView::setContentAnchoredPosition(to);
    updatePrevData();
  }

 protected:
  void setContentAnchoredPosition(Vector2 position) override {
    ++writes;
    position.y = std::min(position.y, 300.f);
    ScrollView::setContentAnchoredPosition(position);
  }
};

TEST_F(ScrollViewTest, SubclassesSeeThePositionHookTheDragStartAndTheSnapshot) {
  SceneObject* view = &scroll->sceneObject();
  // Only one scroll view may answer the drag. From here on scroll points at a destroyed component,
  // so the rest of the test uses capped, with a listener of its own.
  engine::Object::destroyImmediate(scroll);
  auto* capped = view->addComponent<CappedScrollView>();
  capped->setContent(content);
  capped->setHorizontal(false);
  capped->setInertia(false);
  capped->onValueChanged.addListener([this](Vector2 v) { changes.push_back(v); });
  content->setAnchoredPosition({0.f, 100.f});
  harness->step();
  changes.clear();

  // From 100 the drag would bring the content to 600; the override holds it at 300.
  harness->drag("Canvas/Scroll", {0.f, 500.f}, 5);
  EXPECT_EQ(capped->startSeen, Vector2(0.f, 100.f));
  EXPECT_GT(capped->writes, 0);
  EXPECT_FLOAT_EQ(y(), 300.f) << "every drag write went through the override";

  changes.clear();
  capped->quietMove({0.f, 50.f});
  harness->steps(2);
  EXPECT_FLOAT_EQ(y(), 50.f);
  EXPECT_TRUE(changes.empty()) << "a snapshot taken after the move raises nothing";
}

}  // namespace
}  // namespace quarnfell_test
