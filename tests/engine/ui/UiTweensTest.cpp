// Tweens on canvas targets.
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/animation/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace quarnfell_test {
namespace {

using engine::Color;
using engine::Vector2;
namespace tween = engine::tween;

class UiTweensTest : public UiFixture {};

TEST_F(UiTweensTest, EachTargetReachesItsEndValue) {
  engine::SceneObject* panel = makeRect("Panel", canvas, {10.f, 20.f}, {100.f, 50.f});
  engine::RectTransform& rt = *panel->rectTransform();
  auto* image = panel->addComponent<engine::Image>();
  auto* group = panel->addComponent<engine::CanvasGroup>();
  // A second rect holds the colour tween, because a fade and a colour tween on one image would
  // both write its alpha.
  engine::SceneObject* other = makeRect("Other", canvas, {0.f, 0.f});
  auto* tint = other->addComponent<engine::Image>();
  engine::SceneObject* third = makeRect("Third", canvas, {5.f, 6.f});

  // Linear easing makes the halfway value easy to work out: x goes from 10 to 110, so it is 60
  // after half a second.
  tween::anchorPos(rt, {110.f, 220.f}, 1.f).setEase(engine::Ease::Linear);
  tween::sizeDelta(rt, {300.f, 150.f}, 1.f).setEase(engine::Ease::Linear);
  tween::fade(*image, 0.f, 1.f).setEase(engine::Ease::Linear);
  tween::fade(*group, 0.25f, 1.f).setEase(engine::Ease::Linear);
  tween::color(*tint, Color(0.f, 0.f, 1.f, 0.5f), 1.f).setEase(engine::Ease::Linear);
  // Two tweens run on the same position at once. Each must write its own axis and leave the other,
  // or one would undo the other's progress.
  tween::anchorPosX(*third->rectTransform(), 50.f, 1.f).setEase(engine::Ease::Linear);
  tween::anchorPosY(*third->rectTransform(), -40.f, 1.f).setEase(engine::Ease::Linear);

  harness->runFor(0.5f);
  // At 100 units a second, the tolerance of 1 allows for a hundredth of a second of frame timing.
  EXPECT_NEAR(rt.anchoredPosition().x, 60.f, 1.f);
  EXPECT_NEAR(image->color().a, 0.5f, 0.02f);
  // Brings the total to 1.1 seconds, past the end of the one-second tweens, so the final values
  // are compared exactly and must not overshoot.
  harness->runFor(0.6f);
  EXPECT_EQ(rt.anchoredPosition(), Vector2(110.f, 220.f));
  EXPECT_EQ(rt.sizeDelta(), Vector2(300.f, 150.f));
  EXPECT_EQ(image->color(), Color(1.f, 1.f, 1.f, 0.f));
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  EXPECT_EQ(tint->color(), Color(0.f, 0.f, 1.f, 0.5f));
  EXPECT_EQ(third->rectTransform()->anchoredPosition(), Vector2(50.f, -40.f)) << "each axis alone";
}

TEST_F(UiTweensTest, ATweenDiesWithItsTargetsObject) {
  engine::SceneObject* panel = makeRect("Panel", canvas);
  auto* image = panel->addComponent<engine::Image>();
  bool killed = false;
  bool completed = false;
  // The callbacks write to locals by reference, so the tween has to be finished with before the
  // test returns.
  tween::fade(*image, 0.f, 1.f).onKill([&] { killed = true; }).onComplete([&] { completed = true; });
  harness->runFor(0.3f);
  engine::Object::destroy(panel);
  // The fade had 0.7 seconds left. Running a full second gives a surviving tween time to complete,
  // which the last check would catch.
  harness->runFor(1.f);
  EXPECT_TRUE(killed);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace quarnfell_test
