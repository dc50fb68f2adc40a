/*
 * Plays every kind of UI animation on a known rect and checks where it jumps to, where it ends,
 * how long it takes and whether it needs scaled time. The table describes the single-rect kinds,
 * and two tests run through all of it: one at normal speed, one with time stopped. Start builds
 * the rect, makes the animation, counts its end events and plays it. The kinds that need several
 * parts, or that never end, have tests of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "UiFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIAnimation.h"

using namespace quarnfell_test;
using engine::Ease;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Every kind on a 400 x 300 rect at (10, 20) under the page root; the screen centre is (540, 960).
struct KindCase {
  const char* name;
  // A function rather than a finished animation, because the rect and the canvas group exist only
  // once a test is running.
  std::function<std::shared_ptr<UIAnimation>(RectTransform&, engine::CanvasGroup&)> make;
  // Empty for kinds that move on from where the rect already is.
  std::optional<Vector2> jumpsTo;  // right after Play
  Vector2 endsAt;
  // When the end is expected, which is not always the duration passed in: the directional moves
  // given 2 s finish after 0.375 s.
  float seconds;
  bool unscaled;
};

// A maker for the kinds built from the rect and fixed arguments.
template <class Kind, class... Args>
auto On(Args... args) {
  // The arguments are captured by value, since the maker in the table outlives the call to On.
  return [=](RectTransform& rt, engine::CanvasGroup&) -> std::shared_ptr<UIAnimation> {
    return std::make_shared<Kind>(&rt, args...);
  };
}

constexpr Ease kLinear = Ease::Linear;

// Ends follow from the 400 x 300 size. MoveLeftFromRight starts a width to the right, at 10 + 400
// = 410. MoveLeft limits its share to 0 to 1, so 150 % travels one width to -390 and -20 % stays
// at 10. MoveToCenter takes half the size off the screen centre: 540 - 200 = 340 and 960 - 150 =
// 810.
const KindCase kCases[] = {
    {"MoveToAnchorPos",
     On<MoveToAnchorPosAnimation>(Vector2(100, -50), kLinear, 0.5f),
     std::nullopt,
     {100, -50},
     0.5f,
     false},
    {"MoveToLocalPos",
     On<MoveToLocalPosAnimation>(Vector2(100, -50), kLinear, 0.5f),
     std::nullopt,
     {100, -50},
     0.5f,
     false},
    {"MoveLeftFromRight",
     On<MoveLeftFromRightAnimation>(kLinear, 0.5f),
     Vector2(410, 20),
     {10, 20},
     0.5f,
     false},
    {"MoveRightFromLeft",
     On<MoveRightFromLeftAnimation>(kLinear, 2.f),
     Vector2(-390, 20),
     {10, 20},
     0.375f,
     false},
    {"MoveUpFromDown given 2 s",
     On<MoveUpFromDownAnimation>(kLinear, 2.f),
     Vector2(10, -280),
     {10, 20},
     0.375f,
     true},
    {"MoveDownFromUp", On<MoveDownFromUpAnimaiton>(kLinear, 2.f), Vector2(10, 320), {10, 20}, 0.375f, false},
    {"MoveLeft 150 %", On<MoveLeftAnimaion>(1.5f, kLinear, 2.f), std::nullopt, {-390, 20}, 0.375f, false},
    {"MoveLeft -20 %", On<MoveLeftAnimaion>(-0.2f, kLinear, 2.f), std::nullopt, {10, 20}, 0.375f, false},
    {"MoveRight 50 %", On<MoveRightAnimaion>(0.5f, kLinear, 2.f), std::nullopt, {210, 20}, 0.375f, false},
    {"MoveUp", On<MoveUpAnimation>(1.f, kLinear, 2.f), std::nullopt, {10, 320}, 0.375f, false},
    {"MoveDown", On<MoveDownAnimaiton>(1.f, kLinear, 2.f), std::nullopt, {10, -280}, 0.375f, true},
    {"MoveLeftFromCenter",
     On<MoveLeftFromCenterAnimaion>(1.f, kLinear, 2.f),
     Vector2(540, 960),
     {140, 960},
     0.375f,
     false},
    {"MoveRightFromCenter",
     On<MoveRightFromCenterAnimaion>(0.5f, kLinear, 2.f),
     Vector2(540, 960),
     {740, 960},
     0.375f,
     false},
    {"MoveUpFromCenter ends a height above the old place",
     On<MoveUpFromCenterAnimation>(0.5f, kLinear, 2.f),
     Vector2(540, 960),
     {540, 320},
     0.375f,
     false},
    {"MoveDownFromCenter",
     On<MoveDownFromCenterAnimaiton>(1.f, kLinear, 2.f),
     Vector2(540, 960),
     {540, 660},
     0.375f,
     true},
    {"MoveToCenter", On<MoveToCenterAnimation>(kLinear, 0.5f), std::nullopt, {340, 810}, 0.5f, false},
    {"MoveToInitPos",
     [](RectTransform& rt, auto&) {
       auto a = std::make_shared<MoveToInitPosAnimation>(&rt, kLinear, 0.5f);
       rt.setAnchoredPosition(Vector2(-300, -300));  // the place recorded at construction is the target
       return a;
     },
     std::nullopt,
     {10, 20},
     0.5f,
     false},
    {"Stay", On<StayAnimaiton>(kLinear, 0.5f), std::nullopt, {10, 20}, 0.5f, true},
    {"Fade",
     [](RectTransform&, engine::CanvasGroup& g) {
       // Works on the group alone, so the rect is expected to stay where it was.
       return std::make_shared<FadeInOutAnimation>(&g, 0.2f, 0.9f, 0.5f);
     },
     std::nullopt,
     {10, 20},
     0.5f,
     true},
    {"Scale", On<ScaleInOutAnimation>(0.f, 1.f, kLinear, 0.3f), std::nullopt, {10, 20}, 0.3f, true},
};

class UIAnimationTest : public UiFixture {
 protected:
  RectTransform& MakeRect() {
    engine::SceneObject* object = engine::SceneObject::create("Animated", ui().UIContent(), true);
    RectTransform& rt = *object->rectTransform();
    rt.setSizeDelta(Vector2(400, 300));
    rt.setAnchoredPosition(Vector2(10, 20));
    // Overwritten by each call, so group always belongs to the rect made last.
    group = object->addComponent<engine::CanvasGroup>();
    return rt;
  }
  // One kind made on a fresh rect and played, counting its end events.
  struct Started {
    RectTransform* rect = nullptr;
    std::shared_ptr<UIAnimation> animation;
    std::unique_ptr<engine::UiEvent<>> end = std::make_unique<engine::UiEvent<>>();
    int ended = 0;
  };
  // The result lives on the heap because the listener keeps a raw pointer to it; handing over the
  // unique_ptr leaves that address unchanged. MakeRect has to come before make, which uses the
  // group it sets.
  std::unique_ptr<Started> Start(const KindCase& c) {
    auto started = std::make_unique<Started>();
    started->rect = &MakeRect();
    started->animation = c.make(*started->rect, *group);
    started->end->addListener([s = started.get()] { ++s->ended; });
    started->animation->Play(started->end.get());
    return started;
  }
  engine::CanvasGroup* group = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(UIAnimationTest, EachKindMovesItsRectAndCompletesOnTime) {
  for (const KindCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto started = Start(c);
    // Playing raises the blocker at once, before any frame has passed.
    EXPECT_TRUE(ui().IsBlockerShown());
    if (c.jumpsTo) ExpectNear(started->rect->anchoredPosition(), *c.jumpsTo);
    // Checks 0.05 s either side of the expected end: a 0.375 s move must still be running at 0.325
    // s and have ended exactly once by 0.425 s.
    RunFor(c.seconds - 0.05f);
    EXPECT_EQ(started->ended, 0);
    RunFor(0.1f);
    EXPECT_EQ(started->ended, 1);
    EXPECT_FALSE(ui().IsBlockerShown());
    ExpectNear(started->rect->anchoredPosition(), c.endsAt);
    engine::Object::destroy(&started->rect->sceneObject());
  }
}

TEST_F(UIAnimationTest, AtTimeScaleZeroOnlyTheUnscaledKindsComplete) {
  engine::Time::setTimeScale(0.f);
  // One frame passes so that the stopped time is in force before the first animation starts.
  harness().step();
  for (const KindCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto started = Start(c);
    RunFor(c.seconds + 0.05f);
    EXPECT_EQ(started->ended == 1, c.unscaled);
    EXPECT_EQ(ui().IsBlockerShown(), !c.unscaled) << "a frozen animation keeps the blocker up";
    // Takes the blocker down again. A scaled kind would otherwise leave it up, and the next
    // unscaled case expects it to be gone.
    started->animation->Stop();
    engine::Object::destroy(&started->rect->sceneObject());
  }
}

TEST_F(UIAnimationTest, FadeAndScaleSetTheirStartFirst) {
  RectTransform& rt = MakeRect();
  FadeInOutAnimation fade(group, 0.2f, 0.9f, 0.5f);
  ScaleInOutAnimation scale(&rt, 0.5f, 1.f, Ease::OutBack, 0.3f);
  // No end event is passed, and the start values must be in place without a frame being run.
  fade.Play(nullptr);
  scale.Play(nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
  EXPECT_EQ(rt.localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  // Covers the longer of the two, the 0.5 s fade. OutBack overshoots on its way, but the scale
  // must settle on exactly 1.
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.9f);
  EXPECT_EQ(rt.localScale(), engine::Vector3::one());
}

TEST_F(UIAnimationTest, TheTwoPartKindsCloseOverTheBackgroundAndLeaveIt) {
  RectTransform& bg = MakeRect();  // 300 high
  auto part = [&](const char* name, float y) -> RectTransform& {
    engine::SceneObject* o = engine::SceneObject::create(name, &bg, true);
    o->rectTransform()->setAnchoredPosition(Vector2(5, y));
    return *o->rectTransform();
  };
  RectTransform& top = part("top", 80);
  RectTransform& down = part("down", -80);
  // Both are made while the parts rest at 80 and -80, and both finish within 0.4 s although they
  // are given 5 s.
  DownAndUpAnimation closeIn(&bg, &top, &down, Ease::Linear, 5.f);
  DownAndUpLeaveAnimation leave(&bg, &top, &down, Ease::Linear, 5.f);

  closeIn.Play(nullptr);
  // Half the background's height is added outwards: 80 + 150 = 230, and the lower part mirrors it.
  // The x of 5 is left alone.
  ExpectNear(top.anchoredPosition(), Vector2(5, 230));
  ExpectNear(down.anchoredPosition(), Vector2(5, -230));
  RunFor(0.4f);
  ExpectNear(top.anchoredPosition(), Vector2(5, 80));
  ExpectNear(down.anchoredPosition(), Vector2(5, -80));

  // Starts from the closed position reached above and opens to the places where closeIn began.
  leave.Play(nullptr);
  RunFor(0.4f);
  ExpectNear(top.anchoredPosition(), Vector2(5, 230));
  ExpectNear(down.anchoredPosition(), Vector2(5, -230));
}

TEST_F(UIAnimationTest, FloatingBobsForeverAndNeverEnds) {
  RectTransform& rt = MakeRect();
  FloatUpAndDownAnimation bob(&rt, 30.f, Ease::Linear, 0.6f);
  engine::UiEvent<> end;
  int ended = 0;
  end.addListener([&] { ++ended; });
  const engine::Vector3 start = rt.localPosition();
  bob.Play(&end);
  // Long enough for several 0.6 s swings, so an end event raised after any of the first ones would
  // be counted.
  RunFor(5.f);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(bob.IsRunning());
  // The distance is 30 either way; the extra 0.001 only absorbs rounding.
  EXPECT_LE(std::abs(rt.localPosition().y - start.y), 30.001f);
}

}  // namespace
