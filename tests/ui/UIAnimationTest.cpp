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
  std::function<std::shared_ptr<UIAnimation>(RectTransform&, engine::CanvasGroup&)> make;
  std::optional<Vector2> jumpsTo;  // right after Play
  Vector2 endsAt;
  float seconds;
  bool unscaled;
};

const KindCase kCases[] = {
    {"MoveToAnchorPos",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveToAnchorPosAnimation>(&rt, Vector2(100, -50), Ease::Linear, 0.5f);
     },
     std::nullopt,
     {100, -50},
     0.5f,
     false},
    {"MoveToLocalPos",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveToLocalPosAnimation>(&rt, Vector2(100, -50), Ease::Linear, 0.5f);
     },
     std::nullopt,
     {100, -50},
     0.5f,
     false},
    {"MoveLeftFromRight",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveLeftFromRightAnimation>(&rt, Ease::Linear, 0.5f);
     },
     Vector2(410, 20),
     {10, 20},
     0.5f,
     false},
    {"MoveRightFromLeft",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveRightFromLeftAnimation>(&rt, Ease::Linear, 2.f);
     },
     Vector2(-390, 20),
     {10, 20},
     0.375f,
     false},
    {"MoveUpFromDown given 2 s",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveUpFromDownAnimation>(&rt, Ease::Linear, 2.f);
     },
     Vector2(10, -280),
     {10, 20},
     0.375f,
     true},
    {"MoveDownFromUp",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveDownFromUpAnimaiton>(&rt, Ease::Linear, 2.f);
     },
     Vector2(10, 320),
     {10, 20},
     0.375f,
     false},
    {"MoveLeft 150 %",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveLeftAnimaion>(&rt, 1.5f, Ease::Linear, 2.f);
     },
     std::nullopt,
     {-390, 20},
     0.375f,
     false},
    {"MoveLeft -20 %",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveLeftAnimaion>(&rt, -0.2f, Ease::Linear, 2.f);
     },
     std::nullopt,
     {10, 20},
     0.375f,
     false},
    {"MoveRight 50 %",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveRightAnimaion>(&rt, 0.5f, Ease::Linear, 2.f);
     },
     std::nullopt,
     {210, 20},
     0.375f,
     false},
    {"MoveUp",
     [](RectTransform& rt, auto&) { return std::make_shared<MoveUpAnimation>(&rt, 1.f, Ease::Linear, 2.f); },
     std::nullopt,
     {10, 320},
     0.375f,
     false},
    {"MoveDown",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveDownAnimaiton>(&rt, 1.f, Ease::Linear, 2.f);
     },
     std::nullopt,
     {10, -280},
     0.375f,
     true},
    {"MoveLeftFromCenter",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveLeftFromCenterAnimaion>(&rt, 1.f, Ease::Linear, 2.f);
     },
     Vector2(540, 960),
     {140, 960},
     0.375f,
     false},
    {"MoveRightFromCenter",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveRightFromCenterAnimaion>(&rt, 0.5f, Ease::Linear, 2.f);
     },
     Vector2(540, 960),
     {740, 960},
     0.375f,
     false},
    {"MoveUpFromCenter ends a height above the old place",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveUpFromCenterAnimation>(&rt, 0.5f, Ease::Linear, 2.f);
     },
     Vector2(540, 960),
     {540, 320},
     0.375f,
     false},
    {"MoveDownFromCenter",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveDownFromCenterAnimaiton>(&rt, 1.f, Ease::Linear, 2.f);
     },
     Vector2(540, 960),
     {540, 660},
     0.375f,
     true},
    {"MoveToCenter",
     [](RectTransform& rt, auto&) {
       return std::make_shared<MoveToCenterAnimation>(&rt, Ease::Linear, 0.5f);
     },
     std::nullopt,
     {340, 810},
     0.5f,
     false},
    {"MoveToInitPos",
     [](RectTransform& rt, auto&) {
       auto a = std::make_shared<MoveToInitPosAnimation>(&rt, Ease::Linear, 0.5f);
       rt.setAnchoredPosition(Vector2(-300, -300));  // the place recorded at construction is the target
       return a;
     },
     std::nullopt,
     {10, 20},
     0.5f,
     false},
    {"Stay",
     [](RectTransform& rt, auto&) { return std::make_shared<StayAnimaiton>(&rt, Ease::Linear, 0.5f); },
     std::nullopt,
     {10, 20},
     0.5f,
     true},
    {"Fade",
     [](RectTransform&, engine::CanvasGroup& g) {
       return std::make_shared<FadeInOutAnimation>(&g, 0.2f, 0.9f, 0.5f);
     },
     std::nullopt,
     {10, 20},
     0.5f,
     true},
    {"Scale",
     [](RectTransform& rt, auto&) {
       return std::make_shared<ScaleInOutAnimation>(&rt, 0.f, 1.f, Ease::Linear, 0.3f);
     },
     std::nullopt,
     {10, 20},
     0.3f,
     true},
};

class UIAnimationTest : public UiFixture {
 protected:
  RectTransform& MakeRect() {
    engine::SceneObject* object = engine::SceneObject::create("Animated", ui().UIContent(), true);
    RectTransform& rt = *object->rectTransform();
    rt.setSizeDelta(Vector2(400, 300));
    rt.setAnchoredPosition(Vector2(10, 20));
    group = object->addComponent<engine::CanvasGroup>();
    return rt;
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
    RectTransform& rt = MakeRect();
    auto animation = c.make(rt, *group);
    engine::UiEvent<> end;
    int ended = 0;
    end.addListener([&] { ++ended; });
    animation->Play(&end);
    EXPECT_TRUE(ui().IsBlockerShown());
    if (c.jumpsTo) ExpectNear(rt.anchoredPosition(), *c.jumpsTo);
    RunFor(c.seconds - 0.05f);
    EXPECT_EQ(ended, 0);
    RunFor(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(ui().IsBlockerShown());
    ExpectNear(rt.anchoredPosition(), c.endsAt);
    engine::Object::destroy(&rt.sceneObject());
  }
}

TEST_F(UIAnimationTest, AtTimeScaleZeroOnlyTheUnscaledKindsComplete) {
  engine::Time::setTimeScale(0.f);
  harness().step();
  for (const KindCase& c : kCases) {
    SCOPED_TRACE(c.name);
    RectTransform& rt = MakeRect();
    auto animation = c.make(rt, *group);
    engine::UiEvent<> end;
    int ended = 0;
    end.addListener([&] { ++ended; });
    animation->Play(&end);
    RunFor(c.seconds + 0.05f);
    EXPECT_EQ(ended == 1, c.unscaled);
    EXPECT_EQ(ui().IsBlockerShown(), !c.unscaled) << "a frozen animation keeps the blocker up";
    animation->Stop();
    engine::Object::destroy(&rt.sceneObject());
  }
}

TEST_F(UIAnimationTest, FadeAndScaleSetTheirStartFirst) {
  RectTransform& rt = MakeRect();
  FadeInOutAnimation fade(group, 0.2f, 0.9f, 0.5f);
  ScaleInOutAnimation scale(&rt, 0.5f, 1.f, Ease::OutBack, 0.3f);
  fade.Play(nullptr);
  scale.Play(nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
  EXPECT_EQ(rt.localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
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
  DownAndUpAnimation closeIn(&bg, &top, &down, Ease::Linear, 5.f);
  DownAndUpLeaveAnimation leave(&bg, &top, &down, Ease::Linear, 5.f);

  closeIn.Play(nullptr);
  ExpectNear(top.anchoredPosition(), Vector2(5, 230));
  ExpectNear(down.anchoredPosition(), Vector2(5, -230));
  RunFor(0.4f);
  ExpectNear(top.anchoredPosition(), Vector2(5, 80));
  ExpectNear(down.anchoredPosition(), Vector2(5, -80));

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
  RunFor(5.f);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(bob.IsRunning());
  EXPECT_LE(std::abs(rt.localPosition().y - start.y), 30.001f);
}

}  // namespace
