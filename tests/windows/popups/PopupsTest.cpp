// The toast, the description bubble and the small popups, as the services and windows that open them do.
#include <memory>
#include <string>

#include "data/player/PlayerMgr.h"
#include "data/tables/PrefabName.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"
#include "platform/NetworkCtrl.h"
#include "platform/TipsCtrl.h"
#include "ui/UIPrefabPath.h"
#include "windows/WindowsFixture.h"
#include "windows/popups/UIDescTips.h"
#include "windows/popups/UIInterVideoPop.h"
#include "windows/popups/UINetworkWindow.h"
#include "windows/popups/UIStrengthenWindow.h"
#include "windows/popups/UITipsModelPopup.h"

namespace {

using engine::NetworkReachability;
using windowstest::WindowsFixture;

// ---- toasts

class Toast : public WindowsFixture {
 protected:
  // Returns null both when the pool yields no view and when the view has no UITipsModelPopup, so
  // callers assert on it before they go on. The toast still needs Init or InitUseProp, which set
  // its text and its callback.
  UITipsModelPopup* Spawn() {
    engine::SceneObject* view = engine::TemplatePool::shared().spawn(PrefabName::UITips);
    return view ? view->getComponent<UITipsModelPopup>() : nullptr;
  }
  float Y(UITipsModelPopup* toast) { return toast->transform().localPosition().y; }
};

// Both heights expect a start at 960: 1920 / 2 is 960, and 1921 / 2 is 960 only when halved in
// whole numbers, since 960.5 would fail the float comparison. The stop is 960 - 300 = 660.
TEST_F(Toast, AStandardToastAppearsAtHalfTheScreenAndStopsThreeHundredBelow) {
  for (int height : {1920, 1921}) {
    SCOPED_TRACE(height);
    testsupport::GameHarnessOptions options;
    options.engine.screenHeight = height;
    Start(options);
    UITipsModelPopup* toast = Spawn();
    ASSERT_NE(toast, nullptr);
    toast->Init("saved", nullptr);
    EXPECT_FLOAT_EQ(Y(toast), 960.f);
    h().runFor(0.6f);
    EXPECT_FLOAT_EQ(Y(toast), 660.f);
    // The height is a start option, so each pass needs a game of its own; the toast pointer must
    // not be used after this.
    game.reset();
  }
}

TEST_F(Toast, EachFormLastsItsTimeThenCallsBackAndReturnsToThePool) {
  struct Case {
    const char* name;
    bool useProp;
    float lasts;
  };
  for (const Case& c : {Case{"standard", false, 4.0f}, Case{"use prop", true, 1.0f}}) {
    SCOPED_TRACE(c.name);
    Start();
    UITipsModelPopup* toast = Spawn();
    ASSERT_NE(toast, nullptr);
    // The callback holds a reference to this counter, so the game is reset at the end of the pass,
    // before the counter goes out of scope.
    int calls = 0;
    if (c.useProp) {
      toast->InitUseProp("bomb ready", [&] { ++calls; });
    } else {
      toast->Init("saved", [&] { ++calls; });
    }
    h().runFor(c.lasts - 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(toast->sceneObject().activeSelf());
    h().runFor(0.2f);
    EXPECT_EQ(calls, 1);
    // The toast can still be read here because its view is switched off and kept by the pool, not
    // destroyed.
    EXPECT_FALSE(toast->sceneObject().activeSelf()) << "back in the pool";
    game.reset();
  }
}

TEST_F(Toast, AToastWithoutACallbackStillReturnsAndTheServiceTakesTheNext) {
  Start();
  TipsCtrl& tips = *TipsCtrl::Instance();
  tips.ShowTips(185);
  // 3.9 s and then 4.1 s lie on either side of the standard toast's 4 s, so the service has to
  // report playing for exactly as long as its toast lives.
  h().runFor(3.9f);
  EXPECT_TRUE(tips.IsPlayingTips());
  h().runFor(0.2f);
  EXPECT_FALSE(tips.IsPlayingTips());
  UITipsModelPopup* toast = Spawn();
  ASSERT_NE(toast, nullptr);
  toast->Init("no callback", nullptr);
  h().runFor(4.2f);
  EXPECT_FALSE(toast->sceneObject().activeSelf());
}

TEST_F(Toast, TheServicesDescriptionBubbleStaysUntilTapped) {
  Start();
  engine::SceneObject* anchor = Child(ui().sceneObject(), "UIContent");
  ASSERT_NE(anchor, nullptr);
  TipsCtrl::Instance()->ShowDescTips("Cannon rush is on", &anchor->transform(), engine::Vector2(0.5f, 0.f));
  h().steps(2);
  UIDescTips* bubble = nullptr;
  engine::Transform* fx = ui().FxRoot();
  ASSERT_NE(fx, nullptr);
  // The bubble is looked for among the direct children of the effects root, by component and not
  // by name. If several carried it, the last would be taken.
  for (int i = 0; i < fx->childCount(); ++i)
    if (auto* live = fx->getChild(i)->sceneObject().getComponent<UIDescTips>()) bubble = live;
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(TextOf(bubble->sceneObject(), "TipTrans/Content"), "Cannon rush is on");
  // Ten seconds is well past the 4 s after which a standard toast leaves, so a bubble that closed
  // on such a timer would fail here.
  h().runFor(10.f);
  EXPECT_TRUE(bubble->sceneObject().activeInHierarchy());
  TapOn(bubble->sceneObject(), "EventImage");
  h().steps(2);
  EXPECT_FALSE(bubble->sceneObject().activeInHierarchy());
}

// ---- no network

class NoNetwork : public WindowsFixture {
 protected:
  // The network is lost only after Init, so it is a later check that finds it gone. The 10.5 s
  // wait leaves the popup open and the time scale at 0, which is where the tests of this fixture
  // begin.
  void SetUp() override {
    WindowsFixture::SetUp();
    Start();
    NetworkCtrl::Instance()->Init();
    h().setReachability(NetworkReachability::NotReachable);
    h().runFor(10.5f);  // the check, then the opening animation
  }
  // Gives null when there is no page, no window or a window of another type, so comparing the
  // result with an earlier pointer tells whether the same popup is still on top.
  UINetworkWindow* Shown() {
    UIPage* page = ui().CurrentPage();
    return page ? dynamic_cast<UINetworkWindow*>(page->CurrentWindow()) : nullptr;
  }
};

TEST_F(NoNetwork, RetryWhileOfflineKeepsThePopupAndThePause) {
  UINetworkWindow* popup = Shown();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextOf(popup->sceneObject(), "Panel/Desc"), "No network connection");
  TapOn(popup->sceneObject(), "Panel/AgainBtn");
  h().runFor(1.f);
  EXPECT_EQ(Shown(), popup);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(NoNetwork, ThePauseHoldsAgainstAnythingThatResumes) {
  // The scale has to be back at 0 within two steps, so the popup must keep enforcing the pause;
  // setting it once at opening would not pass.
  engine::Time::setTimeScale(1.f);  // an ad's end, say
  h().steps(2);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(NoNetwork, RetryWithTheNetworkBackClosesAndResumesBeforeTheNextCheck) {
  UINetworkWindow* popup = Shown();
  ASSERT_NE(popup, nullptr);
  // The network returns before the tap and only 1 s follows, so the retry itself has to close the
  // popup and restore the time scale.
  h().setReachability(NetworkReachability::ReachableViaLocalArea);
  TapOn(popup->sceneObject(), "Panel/AgainBtn");
  h().runFor(1.f);
  EXPECT_FALSE(NetworkCtrl::Instance()->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_NE(Shown(), popup);
}

// ---- the pause before an interstitial, the strengthen hint

class SmallPopups : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    Start();
  }
};

// Opening sets the time scale to 0, so a countdown on scaled time would never end. The callback
// must not have run at 4.9 s, must have run once by 5.1 s, and must not run again in the 6 s after
// that.
TEST_F(SmallPopups, TheInterstitialPauseWithForcedAdsRemovedEndsAfterFiveRealSeconds) {
  player().noAds = true;
  int closed = 0;
  UIInterVideoPop* popup = ui().OpenPopup<UIInterVideoPop>(UIPrefabPath::UI_InterVideoPop);
  ASSERT_NE(popup, nullptr);
  popup->SetCloseCallback([&] { ++closed; });
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  h().runFor(4.9f);
  EXPECT_EQ(closed, 0);
  h().runFor(0.2f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  h().runFor(6.f);
  EXPECT_EQ(closed, 1) << "once";
}

TEST_F(SmallPopups, TheFreeStrengthenHintShowsOnlyItsGuideButtonWhichConfirms) {
  int confirmed = 0, refused = 0;
  UIStrengthenWindow* popup = ui().OpenPopup<UIStrengthenWindow>(
      UIPrefabPath::UI_StrengthenWindow, [&] { ++confirmed; }, [&] { ++refused; });
  ASSERT_NE(popup, nullptr);
  // The last argument selects the free form: the video button is hidden and the guide button takes
  // its place. A tap on it has to run the first callback given to OpenPopup and leave the second
  // alone.
  popup->InitWinData("Make your cannons stronger", nullptr, true);
  h().runFor(0.5f);
  engine::SceneObject& root = popup->sceneObject();
  EXPECT_FALSE(Child(root, "Panel/VedioBtn")->activeSelf());
  EXPECT_TRUE(Child(root, "Panel/GuideBtn")->activeSelf());
  TapOn(root, "Panel/GuideBtn");
  h().runFor(1.f);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(refused, 0);
}

}  // namespace
