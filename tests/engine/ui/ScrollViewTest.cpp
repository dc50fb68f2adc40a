// Dragging, elastic overshoot and return, inertia, and the value-changed event of the scroll view.
#include <gtest/gtest.h>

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
    content->setAnchorMin({0.f, 1.f});
    content->setAnchorMax({0.f, 1.f});
    content->setPivot({0.f, 1.f});
    content->setAnchoredPosition({0.f, 0.f});
    scroll->setContent(content);
    scroll->setHorizontal(false);
    scroll->onValueChanged.addListener([this](Vector2 v) { changes.push_back(v); });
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
  scroll->setInertia(false);
  harness->press("Canvas/Scroll");
  for (int i = 1; i <= 5; ++i) {
    harness->moveTo(screenAt({0.f, 60.f * static_cast<float>(i)}));
    EXPECT_FLOAT_EQ(y(), 60.f * static_cast<float>(i)) << "the drag threshold loses nothing";
  }
  harness->release(screenAt({0.f, 300.f}));
  harness->steps(5);
  EXPECT_FLOAT_EQ(y(), 300.f) << "without inertia it stops at the release";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f - 300.f / 800.f, 1e-5f);
}

TEST_F(ScrollViewTest, InertiaCarriesOnAndDecaysToAStop) {
  dragBy(60.f, 3);
  float released = y();
  EXPECT_GT(scroll->velocity().y, 0.f);
  std::vector<float> steps;
  float last = released;
  bool stopped = harness->runUntil(
      [&] {
        steps.push_back(y() - last);
        last = y();
        return scroll->velocity().y == 0.f;
      },
      5.f);
  EXPECT_TRUE(stopped);
  EXPECT_GT(y(), released);
  for (size_t i = 2; i < steps.size(); ++i)
    EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << "each frame moves less";
  float at = y();
  harness->steps(10);
  EXPECT_EQ(y(), at);
}

TEST_F(ScrollViewTest, PullingPastTheTopStretchesElasticallyAndSpringsBack) {
  harness->press("Canvas/Scroll");
  for (int i = 1; i <= 4; ++i) harness->moveTo(screenAt({0.f, -50.f * static_cast<float>(i)}));
  // 200 past the end of a 400 view: (1 - 1 / (200 * 0.55 / 400 + 1)) * 400.
  EXPECT_NEAR(y(), -(1.f - 1.f / 1.275f) * 400.f, 1e-3f);
  harness->release(screenAt({0.f, -200.f}));
  EXPECT_LT(y(), 0.f);
  harness->runFor(1.f);
  EXPECT_NEAR(y(), 0.f, 0.05f);
  EXPECT_LE(y(), 0.f) << "the return does not overshoot";
}

TEST_F(ScrollViewTest, ClampedContentStopsAtTheEdge) {
  scroll->setMovementType(MovementType::Clamped);
  dragBy(-200.f, 4);
  EXPECT_FLOAT_EQ(y(), 0.f);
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
  scroll->setVerticalNormalizedPosition(0.f);
  EXPECT_FLOAT_EQ(y(), 800.f);
  harness->steps(3);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].y, 0.f, 1e-5f);
  content->setSizeDelta({400.f, 1600.f});
  harness->step();
  EXPECT_EQ(changes.size(), 2u) << "a content size change counts too";
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewSettlesAtTheTop) {
  content->setSizeDelta({400.f, 100.f});
  harness->steps(2);
  dragBy(150.f, 3);
  harness->runFor(1.5f);
  EXPECT_NEAR(y(), 0.f, 0.05f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
}

}  // namespace
}  // namespace quarnfell_test
