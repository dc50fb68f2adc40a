/*
 * Puts a single bare window through open, show, hide and close, and checks when each sequence
 * ends, when the input blocker is released and when the object is destroyed. Each sequence plays
 * its list of animations and then fires its After event; an empty list fires it inside the call. A
 * closed panel is parked off its place for ten seconds of scaled time and then destroyed, unless
 * it is opened again first. Times are chosen just before or after such a limit, so changing a
 * duration means changing the waits with it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "engine/time/Time.h"
#include "ui/UIAnimation.h"
#include "ui/UIPanel.h"

using namespace quarnfell_test;
using engine::Ease;

namespace {

// Adds only an empty InitWindow, so what the tests observe is the behaviour of the base classes.
class ProbeWindow : public UIWindow {
 public:
  void InitWindow(const std::any&) override {}
};

// How often an event fired.
std::shared_ptr<int> Count(engine::UiEvent<>& event) {
  // Shared between listener and caller, so the count can still be read after the panel and its
  // events are destroyed.
  auto count = std::make_shared<int>(0);
  event.addListener([count] { ++*count; });
  return count;
}

class UIPanelTest : public UiFixture {
 protected:
  UIPanelTest() {
    // Built straight under the content root and not opened through the controller, so no page
    // manages this panel.
    engine::SceneObject* object = engine::SceneObject::create("Probe", ui().UIContent(), true);
    object->rectTransform()->setSizeDelta(engine::Vector2(600.f, 400.f));
    panel = object->addComponent<ProbeWindow>();
  }
  bool BlockerShown() { return ui().IsBlockerShown(); }
  ProbeWindow* panel = nullptr;
};

// No frame is stepped between the calls and the checks; a sequence that finished a frame later
// would fail here.
TEST_F(UIPanelTest, EmptyListsEndEachSequenceInsideTheCall) {
  auto opened = Count(panel->AfterOpen);
  auto shown = Count(panel->AfterShow);
  auto hidden = Count(panel->AfterHide);
  auto closed = Count(panel->AfterClose);
  panel->Open();
  panel->Show();
  EXPECT_EQ(*opened, 1);
  EXPECT_EQ(*shown, 1);
  panel->Hide();
  EXPECT_EQ(*hidden, 1);
  EXPECT_FALSE(panel->sceneObject().activeSelf()) << "a window deactivates once its hide is over";
  panel->Show();
  panel->PlayCloseAniAndDestory(false);
  EXPECT_EQ(*closed, 1);
  EXPECT_FALSE(panel->IsActive());
  EXPECT_EQ(panel->transform().localPosition(), UIPanel::kParkedPosition);
}

// The scale ends at 0.3 s and the slide at 0.375 s. AfterOpen waits for the slide because it is
// last in the list, so the order of the two push_back calls matters.
TEST_F(UIPanelTest, TheLastListedAnimationEndsTheSequenceAndTheFirstToEndReleasesTheBlocker) {
  panel->OpenAnimation.push_back(
      std::make_shared<ScaleInOutAnimation>(panel->UIRectTransform(), 0.f, 1.f, Ease::Linear, 0.3f));
  panel->OpenAnimation.push_back(
      std::make_shared<MoveUpFromDownAnimation>(panel->UIRectTransform(), Ease::OutCubic, 2.f));
  auto opened = Count(panel->AfterOpen);
  panel->Open();
  EXPECT_TRUE(BlockerShown());
  RunFor(0.25f);
  EXPECT_TRUE(BlockerShown());
  RunFor(0.06f);  // 0.31 s: the scale has ended
  EXPECT_FALSE(BlockerShown()) << "no count: the first animation to end hides the blocker";
  EXPECT_EQ(*opened, 0);
  RunFor(0.07f);  // 0.38 s: the slide takes 0.375 s whatever it was given
  EXPECT_EQ(*opened, 1);
}

// The reopening 5 s into the parking has to stop the first countdown, which would otherwise run
// out 5 s into the second. The 10.2 s wait covers both, so a count of 1 shows that only the second
// one fired.
TEST_F(UIPanelTest, ClosingAndReopeningManyTimesDestroysOnce) {
  engine::Handle<ProbeWindow> live(panel);
  auto destroyed = Count(panel->AfterDestroy);
  panel->Open();
  panel->PlayCloseAniAndDestory(false);
  RunFor(5.f);
  panel->Open();
  EXPECT_EQ(panel->transform().localPosition(), engine::Vector3::zero());
  panel->PlayCloseAniAndDestory(false);
  RunFor(10.2f);
  EXPECT_EQ(*destroyed, 1);
  harness().step();
  EXPECT_FALSE(live.get());
}

TEST_F(UIPanelTest, AReopenDuringTheCloseAnimationCancelsTheClose) {
  engine::Handle<ProbeWindow> live(panel);
  panel->CloseAnimation.push_back(
      std::make_shared<ScaleInOutAnimation>(panel->UIRectTransform(), 1.f, 0.f, Ease::Linear, 0.3f));
  panel->Open();
  panel->PlayCloseAniAndDestory(false);
  RunFor(0.1f);
  panel->Open();
  EXPECT_FALSE(BlockerShown()) << "the cut close released the blocker";
  // An uncancelled close would need 0.2 s more of animation and 10 s of parking, 10.2 s in all, so
  // the panel would be gone by now.
  RunFor(10.5f);
  ASSERT_TRUE(live.get());
  EXPECT_TRUE(panel->IsActive());
  EXPECT_EQ(panel->transform().localPosition(), engine::Vector3::zero());
}

// The blocker has to be released by the destruction itself, since the animation that would have
// hidden it never ends. The 0.5 s wait goes well past its planned end at 0.3 s.
TEST_F(UIPanelTest, APanelDestroyedMidOpenReleasesTheBlockerAndEndsNothing) {
  panel->OpenAnimation.push_back(
      std::make_shared<ScaleInOutAnimation>(panel->UIRectTransform(), 0.f, 1.f, Ease::Linear, 0.3f));
  auto opened = std::make_shared<int>(0);
  panel->AfterOpen.addListener([opened] { ++*opened; });
  panel->Open();
  RunFor(0.1f);
  ASSERT_TRUE(BlockerShown());
  engine::Object::destroy(&panel->sceneObject());
  harness().step();
  EXPECT_FALSE(BlockerShown());
  RunFor(0.5f);
  EXPECT_EQ(*opened, 0);
}

TEST_F(UIPanelTest, AnimationsWithoutTheirTargetCompleteAtOnce) {
  panel->OpenAnimation.push_back(
      std::make_shared<ScaleInOutAnimation>(nullptr, 0.f, 1.f, Ease::Linear, 0.3f));
  panel->ShowAnimation.push_back(std::make_shared<FadeInOutAnimation>(nullptr, 0.f, 1.f, 0.3f));
  // This one has its panel but lacks its other two objects, and that is enough to make it complete
  // at once.
  panel->HideAnimation.push_back(
      std::make_shared<DownAndUpAnimation>(panel->UIRectTransform(), nullptr, nullptr, Ease::Linear, 0.3f));
  auto opened = Count(panel->AfterOpen);
  auto shown = Count(panel->AfterShow);
  auto hidden = Count(panel->AfterHide);
  panel->Open();
  panel->Show();
  panel->Hide();
  EXPECT_EQ(*opened, 1);
  EXPECT_EQ(*shown, 1);
  EXPECT_EQ(*hidden, 1);
  EXPECT_FALSE(BlockerShown());
}

// The parking countdown runs on scaled time: 30 s at scale 0 add nothing to it, so the full ten
// seconds are still to come after the pause.
TEST_F(UIPanelTest, AParkedPanelWaitsWhileTheGameIsPaused) {
  engine::Handle<ProbeWindow> live(panel);
  panel->Open();
  panel->PlayCloseAniAndDestory(false);
  engine::Time::setTimeScale(0.f);
  RunFor(30.f);
  EXPECT_TRUE(live.get());
  engine::Time::setTimeScale(1.f);
  RunFor(10.1f);
  EXPECT_FALSE(live.get());
}

TEST_F(UIPanelTest, AddedAnimationsTakeThePanelsRectAndStartFromTheOrigin) {
  panel->UIRectTransform()->setAnchoredPosition(engine::Vector2(50.f, 70.f));
  // Only the ease and the length are passed; the panel supplies its own rect as the target. The
  // slide then brings the panel from (50, 70) to zero within 0.2 s.
  panel->AddShowAnimation<MoveToInitPosAnimation>(Ease::Linear, 0.2f);
  ASSERT_EQ(panel->ShowAnimation.size(), 1u);
  EXPECT_EQ(panel->ShowAnimation[0]->Target(), panel->UIRectTransform());
  panel->Show();
  RunFor(0.25f);
  EXPECT_EQ(panel->UIRectTransform()->anchoredPosition(), engine::Vector2::zero());
}

}  // namespace
