/*
 * Drives the UI controller the way a running game does: pages, windows, popups, top pages, fx
 * panels and the input blocker are opened through ui() or by taps on scene paths, time is advanced
 * by hand, and the outcome is read from the controller's state, the scene and the recorded log. A
 * page must be open before a window or popup can be. A tap reaches its button only once the
 * blocker is down, so tests wait out opening animations first. Destruction shows at the next frame
 * step, which is why objects expected to vanish are watched through engine::Handle, whose get()
 * then gives null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "UiFixture.h"
#include "engine/app/Application.h"
#include "engine/time/Time.h"

using namespace quarnfell_test;

namespace {

constexpr std::string_view kPage = "UICanvas/UIContent/TestPage";
const std::string kOpenWindowBtn = std::string(kPage) + "/OpenWindowBtn";
const std::string kOpenPopupBtn = std::string(kPage) + "/OpenPopupBtn";
// Strings in one file are initialised in the order they are written, so kWindow has to stay above
// the two button paths built from it.
const std::string kWindow = std::string(kPage) + "/WindowContent/TestWindow";
const std::string kCloseBtn = kWindow + "/CloseBtn";
const std::string kOtherBtn = kWindow + "/OtherBtn";
const std::string kPopup = std::string(kPage) + "/WindowContent/TestPopup";
constexpr std::string_view kBlocker = "UICanvas/UIBlockerRoot/UIBlocker";

// Tests compare PageTypeList with complete lists, so they count on starting without any page open.
class UIControllerTest : public UiFixture {
 protected:
  UIControllerTest() : UiFixture({}, BootLauncher::Removed) {}

  // A null page is recorded as a failure but does not stop the test, because EXPECT, unlike
  // ASSERT, lets the caller go on.
  TestPage* OpenTestPage() {
    TestPage* page = ui().OpenPage<TestPage>(kTestPage);
    EXPECT_NE(page, nullptr);
    return page;
  }
  // Taps the page's button and waits out the window's 0.3 s scale-in.
  TestWindow* OpenWindowByTap() {
    Tap(kOpenWindowBtn);
    // The extra 0.05 s gets past the end of the scale-in, so the blocker is down and the caller's
    // next tap reaches its button.
    RunFor(0.35f);
    return Window<TestWindow>();
  }
  template <class T>
  T* Window() {
    // The lookup goes through the current page's register, which keeps parked windows too; a
    // result that is not null therefore does not mean the window is on screen.
    UIPage* page = ui().CurrentPage();
    return page ? dynamic_cast<T*>(page->GetWindowByType(typeid(T))) : nullptr;
  }
  // Matches a part of any entry recorded so far. Where an earlier step could have logged the same
  // text, clear the record first, or the check proves nothing.
  static bool Logged(std::string_view text) {
    for (const auto& e : engine::Log::recorded())
      if (e.text.find(text) != std::string::npos) return true;
    return false;
  }
};

// The type list runs from the oldest page to the current one. Reopening a hidden page moves its
// entry to the end, so [Test, Other] becomes [Other, Test], and inits stays at 1 because the same
// object comes back.
TEST_F(UIControllerTest, PagesOpenByTypeAndHiddenPagesStayRegistered) {
  TestPage* page = OpenTestPage();
  EXPECT_EQ(page->inits, 1);
  OtherPage* other = ui().OpenPage<OtherPage>(kOtherPage);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(ui().CurrentPage(), other);
  EXPECT_FALSE(page->sceneObject().activeSelf());
  EXPECT_EQ(ui().PageTypeList(), (std::vector<std::type_index>{typeid(TestPage), typeid(OtherPage)}));

  EXPECT_EQ(ui().OpenPage<TestPage>(kTestPage), page) << "brought back, not made again";
  EXPECT_EQ(page->inits, 1);
  EXPECT_TRUE(page->sceneObject().activeSelf());
  EXPECT_FALSE(other->sceneObject().activeSelf());
  EXPECT_EQ(ui().PageTypeList(), (std::vector<std::type_index>{typeid(OtherPage), typeid(TestPage)}));

  engine::Log::clearRecorded();
  // Opening the page that is already on top returns it, logs a message and leaves the order alone.
  EXPECT_EQ(ui().OpenPage<TestPage>(kTestPage), page);
  EXPECT_TRUE(Logged("Trying to show current window."));
  EXPECT_EQ(ui().PageTypeList(), (std::vector<std::type_index>{typeid(OtherPage), typeid(TestPage)}));
}

// Closing takes effect in two stages: the type leaves the list inside the call, while the object,
// and with it CurrentPage, lasts until the frame step.
TEST_F(UIControllerTest, ClosingTheOnlyPageLeavesNoPageOnceItIsGone) {
  TestPage* page = OpenTestPage();
  ui().ClosePage<TestPage>();
  EXPECT_TRUE(Logged("There is no page."));
  EXPECT_TRUE(ui().PageTypeList().empty());
  EXPECT_EQ(ui().CurrentPage(), page) << "until the end of the frame";
  harness().step();
  EXPECT_EQ(ui().CurrentPage(), nullptr);
  EXPECT_EQ(ui().OpenWindow<TestWindow>(kTestWindow), nullptr);
  EXPECT_TRUE(Logged("No opened page, cannot open a window."));
}

// Steps are counted down from the current page. With two pages the current index is 1, so going
// back 2 asks for 1 - 2 = -1, and 0 is refused because it would go nowhere. A refused call must
// leave the current page as it was.
TEST_F(UIControllerTest, GoingBackThroughThePageStack) {
  struct Case {
    int n;
    const char* log;
  };
  const Case cases[] = {
      {0, "Error, you have to go back at least 1 panel."},
      {2, "Error, trying to go back to panel of index: -1"},
  };
  TestPage* page = OpenTestPage();
  OtherPage* other = ui().OpenPage<OtherPage>(kOtherPage);
  for (const Case& c : cases) {
    engine::Log::clearRecorded();
    ui().BackToPageByNum(c.n);
    EXPECT_TRUE(Logged(c.log)) << c.log;
    EXPECT_EQ(ui().CurrentPage(), other);
  }
  engine::Log::clearRecorded();
  ui().BackToPageByType<OtherPage>();
  EXPECT_TRUE(Logged("Error, you can not go back to current panel."));
  // The type of a window is refused here, since only pages can be gone back to.
  ui().BackToPageByType(PanelType::Of<TestWindow>());
  EXPECT_TRUE(Logged("Error, input paramater is not an UIPage."));

  // Taken while the page still exists; after the step below, the raw pointer must not be used.
  engine::Handle<OtherPage> closed(other);
  // Going back drops the top page from the list and reactivates the one below within the call;
  // only the destruction waits for the step.
  ui().BackToLastPage();
  EXPECT_EQ(ui().CurrentPage(), page);
  EXPECT_TRUE(page->sceneObject().activeSelf());
  EXPECT_EQ(ui().PageTypeList(), (std::vector<std::type_index>{typeid(TestPage)}));
  harness().step();
  EXPECT_FALSE(closed.get()) << "pages are destroyed, never parked";
}

TEST_F(UIControllerTest, AWindowOpensByTapAndClosesByTapIntoItsParkingPlace) {
  TestPage* page = OpenTestPage();
  TestWindow* window = OpenWindowByTap();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->inits, 1);
  EXPECT_EQ(std::any_cast<std::string>(window->lastArg), "from the page");
  EXPECT_EQ(page->CurrentWindow(), window);
  EXPECT_EQ(ui().ActiveUIPanel(), window);

  // Measured while the window is in place. The button moves away with its window when that is
  // parked, so looking it up again later would give another point and the last check would test
  // nothing.
  const engine::Vector2 closeBtnAt = ScreenPoint(Find(kCloseBtn));
  TapResult closing = TapAt(closeBtnAt);
  EXPECT_EQ(closing.clickedPath, kCloseBtn);
  EXPECT_FALSE(window->IsActive());
  EXPECT_EQ(page->CurrentWindow(), nullptr);
  EXPECT_EQ(window->transform().localPosition(), UIPanel::kParkedPosition);
  EXPECT_EQ(Window<TestWindow>(), window) << "parked windows stay registered";
  EXPECT_EQ(TapAt(closeBtnAt).hitPath, kPage) << "a parked window is off the screen";
}

// The two cases stand 0.1 s to either side of the ten-second limit, after which a parked window is
// destroyed and the next opening has to build a new one.
TEST_F(UIControllerTest, AWindowReopenedWithinTenSecondsIsRevived) {
  struct Case {
    // Seconds the window is left alone between the closing tap and the next opening.
    float parked;
    bool revived;
  };
  for (Case c : {Case{9.9f, true}, Case{10.1f, false}}) {
    SCOPED_TRACE(c.parked);
    OpenTestPage();
    TestWindow* first = OpenWindowByTap();
    engine::Handle<TestWindow> firstHandle(first);
    Tap(kCloseBtn);
    RunFor(c.parked);
    EXPECT_EQ(firstHandle.get() != nullptr, c.revived);

    TestWindow* reopened = OpenWindowByTap();
    ASSERT_NE(reopened, nullptr);
    // When the first window is gone the handle gives null, and reopened is known not to be null,
    // so the comparison is false without touching a dead pointer.
    EXPECT_EQ(reopened == firstHandle.get(), c.revived);
    // The counter belongs to the object: a revived window has been initialised twice, a new one
    // once.
    EXPECT_EQ(reopened->inits, c.revived ? 2 : 1) << "InitWindow runs at every opening";
    EXPECT_TRUE(reopened->IsActive());
    EXPECT_EQ(reopened->transform().localPosition(), engine::Vector3::zero());

    // Ends the case with no page left. Otherwise the next OpenTestPage would return this same page
    // with its windows still registered.
    ui().ClosePage<TestPage>();
    harness().step();
  }
}

// The first window is never closed explicitly; opening the second parks it. Parking keeps its
// registration, so WindowTypes lists both in the order they were opened.
TEST_F(UIControllerTest, OpeningAnotherWindowClosesTheCurrentOneMeanwhile) {
  TestPage* page = OpenTestPage();
  TestWindow* first = OpenWindowByTap();
  Tap(kOtherBtn);
  auto* other = Window<OtherWindow>();
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(first->IsActive());
  EXPECT_EQ(first->transform().localPosition(), UIPanel::kParkedPosition);
  EXPECT_EQ(page->CurrentWindow(), other);
  EXPECT_EQ(page->WindowTypes(), (std::vector<std::type_index>{typeid(TestWindow), typeid(OtherWindow)}));
}

// A popup leaves the window under it open, but a second popup of the same type takes over the
// first one's registration at once, and the older object goes at the next step.
TEST_F(UIControllerTest, PopupsOpenOnTopAndReplaceAnOlderPopupOfTheirType) {
  TestPage* page = OpenTestPage();
  TestWindow* window = OpenWindowByTap();
  Tap(kOpenPopupBtn);
  TestPopup* first = Window<TestPopup>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->inits, 1);
  EXPECT_TRUE(window->IsActive()) << "a popup closes nothing below it";
  EXPECT_EQ(page->CurrentWindow(), first);

  engine::Handle<TestPopup> older(first);
  int confirmed = 0;
  TestPopup* second = ui().OpenPopup<TestPopup>(kTestPopup, [&] { ++confirmed; });
  EXPECT_NE(second, first);
  EXPECT_EQ(Window<TestPopup>(), second);
  // Besides destroying the older popup, this step makes sure the path tapped below leads to the
  // second one.
  harness().step();
  EXPECT_FALSE(older.get());

  TapResult ok = Tap(kPopup + "/OkBtn");
  EXPECT_EQ(ok.clickedPath, kPopup + "/OkBtn");
  EXPECT_EQ(confirmed, 1) << "without close animations the action runs at once";
  EXPECT_FALSE(second->IsActive());
  // The window was never closed, so it becomes current again as soon as the popup above it is
  // gone.
  EXPECT_EQ(page->CurrentWindow(), window);
}

TEST_F(UIControllerTest, TheBlockerSwallowsTapsWhileAnAnimationRuns) {
  OpenTestPage();
  // A bare Tap without the wait in OpenWindowByTap, so that the scale-in is still running when the
  // second tap comes.
  Tap(kOpenWindowBtn);
  TapResult during = Tap(kOpenPopupBtn);
  EXPECT_EQ(during.hitPath, kBlocker);
  EXPECT_TRUE(during.swallowed);
  EXPECT_EQ(Window<TestPopup>(), nullptr);
  RunFor(0.3f);
  EXPECT_FALSE(ui().IsBlockerShown());
  Tap(kOpenPopupBtn);
  EXPECT_NE(Window<TestPopup>(), nullptr);
}

// One press in a sequence. Each row builds on the press before it, so the order of the rows
// matters.
struct BackKeyCase {
  float timeScale;
  float gap;  // seconds of real time between the presses
  bool quits;
};

// The first press only closes the window and the second arms quitting. A press 2 s later is too
// late and arms afresh. The next row repeats this with time scale 0: if the limit were counted in
// scaled time, no time would have passed and it would quit. The last press comes 0.5 s after the
// one before and quits, even though the game stands still.
TEST_F(UIControllerTest, TheBackKeyClosesTheWindowElseTwoPressesWithinASecondQuit) {
  OpenTestPage();
  TestWindow* window = OpenWindowByTap();
  harness().pressBack();
  EXPECT_FALSE(window->IsActive());
  harness().pressBack();
  EXPECT_FALSE(engine::Application::quitRequested()) << "one press only arms quitting";

  for (BackKeyCase c :
       {BackKeyCase{1.f, 2.f, false}, BackKeyCase{0.f, 2.f, false}, BackKeyCase{0.f, 0.5f, true}}) {
    SCOPED_TRACE(c.timeScale);
    SCOPED_TRACE(c.gap);
    engine::Time::setTimeScale(c.timeScale);
    RunFor(c.gap);
    harness().pressBack();
    EXPECT_EQ(engine::Application::quitRequested(), c.quits);
  }
}

TEST_F(UIControllerTest, MissingTemplatesGiveNull) {
  EXPECT_EQ(ui().OpenPage<TestPage>("Tests/UI/NoSuchPage"), nullptr);
  EXPECT_TRUE(Logged("Prefab NO FOUND! Path:Tests/UI/NoSuchPage"));
  // A page has to be open here, or the nulls below would come from the missing page and not from
  // the missing templates.
  OpenTestPage();
  engine::Log::clearRecorded();
  EXPECT_EQ(ui().OpenWindow<TestWindow>("Tests/UI/NoSuchWindow"), nullptr);
  EXPECT_EQ(ui().OpenPopup<TestPopup>("Tests/UI/NoSuchPopup"), nullptr);
  // This template exists, but it carries no TestWindow, so the failure lies in the component
  // lookup and not in the loading.
  EXPECT_EQ(ui().GeneratePanel<TestWindow>(kOtherWindow, nullptr), nullptr);
  EXPECT_TRUE(Logged("Component [TestWindow] not find."));
}

TEST_F(UIControllerTest, AScreenTemplateWithUnknownPartsWarnsAndOpens) {
  // One usable component stands beside an unknown type and an unknown field on a known type. Each
  // unknown part costs a log line, and the rest of the screen is still built and initialised.
  files.write("Broken/Page.template.json", R"({ "root": { "name": "Broken", "layer": "UI",
      "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
      "components": [ { "type": "OtherPage" }, { "type": "NoSuchComponent" },
                      { "type": "Image", "fields": { "noSuchField": 1 } } ] } })");
  OtherPage* page = ui().OpenPage<OtherPage>("Broken/Page");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->inits, 1);
  EXPECT_TRUE(Logged("unknown component type NoSuchComponent"));
  EXPECT_TRUE(Logged("unknown field Image.noSuchField"));
}

// Sets up three windows in two states: two parked and one open. Only the open popup has a close
// animation, so it is the only one that may outlive the step after CloseAllWindows.
TEST_F(UIControllerTest, ClosingEveryWindowPlaysTheOpenOnesCloseAndDropsTheParkedOnes) {
  TestPage* page = OpenTestPage();
  TestWindow* parked = OpenWindowByTap();
  Tap(kOtherBtn);  // parks the test window
  auto* otherParked = Window<OtherWindow>();
  ui().CloseWindowByType<OtherWindow>();
  TestPopup* open = ui().OpenPopup<TestPopup>(kTestPopup);
  open->CloseAnimation.push_back(
      std::make_shared<ScaleInOutAnimation>(open->UIRectTransform(), 1.f, 0.f, engine::Ease::Linear, 0.3f));
  engine::Handle<TestWindow> a(parked);
  engine::Handle<OtherWindow> b(otherParked);
  engine::Handle<TestPopup> c(open);
  // Starts at -1 so that a callback that never came can be told from a reported count of 0.
  int counted = -1;
  page->OnWindowCount = [&](int n) { counted = n; };

  ui().CloseWindowByType<OtherWindow>();  // parked: nothing happens
  EXPECT_EQ(otherParked->transform().localPosition(), UIPanel::kParkedPosition);
  page->CloseAllWindows();
  // The register empties inside the call, although the popup's object is still playing its close.
  EXPECT_TRUE(page->WindowTypes().empty());
  EXPECT_EQ(counted, 0);
  harness().step();
  EXPECT_FALSE(a.get());
  EXPECT_FALSE(b.get());
  EXPECT_TRUE(c.get()) << "the open popup plays its close first";
  RunFor(0.35f);
  EXPECT_FALSE(c.get());
}

TEST_F(UIControllerTest, BackToLastWindowShowsAClosingWindowAgainOrTheOneBelow) {
  TestPage* page = OpenTestPage();
  TestWindow* window = OpenWindowByTap();
  // The listener stays with the window after the test body has ended, so it shares ownership of
  // the counter instead of pointing at a local.
  auto windowShown = std::make_shared<int>(0);
  window->OnShow.addListener([windowShown] { ++*windowShown; });

  // With no close animation the popup's close ends inside BackToLastWindow, so the window below is
  // already current when the controller shows it.
  TestPopup* plain = ui().OpenPopup<TestPopup>(kTestPopup);
  ui().BackToLastWindow();
  EXPECT_FALSE(plain->IsActive());
  EXPECT_EQ(*windowShown, 1) << "without close animations the window below is shown";

  TestPopup* animated = ui().OpenPopup<TestPopup>(kTestPopup);
  animated->CloseAnimation.push_back(std::make_shared<ScaleInOutAnimation>(animated->UIRectTransform(), 1.f,
                                                                           0.f, engine::Ease::Linear, 0.3f));
  auto popupShown = std::make_shared<int>(0);
  animated->OnShow.addListener([popupShown] { ++*popupShown; });
  // This time the close needs 0.3 s. No time passes before the checks, so the popup is still
  // current and gets the show itself, and the window's count stays at 1.
  ui().BackToLastWindow();
  EXPECT_EQ(*popupShown, 1) << "still closing, so still the current window";
  EXPECT_EQ(*windowShown, 1);
  EXPECT_EQ(page->CurrentWindow(), animated);
}

// Covers routes that differ from OpenPage: a top page hangs under its own root and is tracked by
// CurrentTopPage, and neither it nor a page loaded by asset name has its init run.
TEST_F(UIControllerTest, RarelyUsedPagePaths) {
  TestPage* page = OpenTestPage();
  ui().HidePage<TestPage>();
  EXPECT_TRUE(Logged("There is no page."));
  EXPECT_EQ(ui().CurrentPage(), page) << "with one page the hidden page stays current";

  OtherPage* top = ui().OpenTopPage<OtherPage>(kOtherPage);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->inits, 0) << "top pages are not initialised";
  EXPECT_EQ(ui().CurrentTopPage(), top);
  EXPECT_EQ(&top->transform().parent()->sceneObject(), &ui().UITopRoot()->sceneObject());

  ui().ClosePage<OtherPage>();
  OtherPage* loaded = ui().OpenPageFromAssets<OtherPage>(kOtherPage);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->inits, 0) << "pages loaded by asset name are not initialised either";
  EXPECT_TRUE(loaded->request);
}

// Opening a type twice gives the same panel: init runs for the first opening only, open for both.
// Hiding merely deactivates the panel, closing destroys it, and a second close finds nothing
// registered and logs that.
TEST_F(UIControllerTest, FxPanelsOpenOncePerType) {
  TestFx* fx = ui().OpenFx<TestFx>(kTestFx);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(ui().OpenFx<TestFx>(kTestFx), fx);
  EXPECT_EQ(fx->inits, 1);
  EXPECT_EQ(fx->opens, 2);
  EXPECT_EQ(fx->transform().parent(), ui().FxRoot());
  ui().HideFx<TestFx>();
  EXPECT_FALSE(fx->sceneObject().activeSelf());
  engine::Handle<TestFx> live(fx);
  ui().CloseFx<TestFx>();
  harness().step();
  EXPECT_FALSE(live.get());
  ui().CloseFx<TestFx>();
  EXPECT_TRUE(Logged("Trying to close nonexistent fx."));
}

// A forced hide gives the blocker object up instead of keeping it for reuse. The new one must stay
// shown through the step that destroys the old one, or input would be let through too early.
TEST_F(UIControllerTest, AForcedHideDropsTheBlockerAndTheNextShowMakesANewOne) {
  ui().ShowBlocker();
  engine::Handle<engine::SceneObject> first(ui().Blocker());
  ASSERT_TRUE(first.get());
  ui().HideBlocker(true);
  ui().ShowBlocker();
  EXPECT_NE(ui().Blocker(), first.get());
  harness().step();
  EXPECT_FALSE(first.get());
  EXPECT_TRUE(ui().IsBlockerShown());
  ui().HideBlocker();
  EXPECT_FALSE(ui().IsBlockerShown());
}

// Destroying the scene objects directly leaves the controller and the page with entries whose
// objects are gone. Each call after that has to pass over them, first with a dead window under a
// live popup, then with a dead page.
TEST_F(UIControllerTest, ScreensDestroyedBehindTheControllersBackAreSkipped) {
  TestPage* page = OpenTestPage();
  TestWindow* window = OpenWindowByTap();
  ui().OpenPopup<TestPopup>(kTestPopup);
  engine::Object::destroy(&window->sceneObject());  // no close, no AfterDestroy
  harness().step();
  EXPECT_NE(page->CurrentWindow(), nullptr) << "the popup";
  ui().CloseWindowByType<TestWindow>();
  ui().BackToLastWindow();
  harness().pressBack();
  page->CloseAllWindows();
  EXPECT_EQ(page->CurrentWindow(), nullptr);

  engine::Object::destroy(&page->sceneObject());
  harness().step();
  EXPECT_EQ(ui().CurrentPage(), nullptr);
  engine::Log::clearRecorded();
  EXPECT_EQ(ui().OpenPopup<TestPopup>(kTestPopup), nullptr);
  EXPECT_TRUE(Logged("No opened page, cannot open a popup."));
  // With no page left, the back key and going back a page must simply do nothing harmful; the
  // opening that follows shows the controller still works.
  harness().pressBack();
  ui().BackToLastPage();
  TestPage* again = ui().OpenPage<TestPage>(kTestPage);
  ASSERT_NE(again, nullptr) << "a page that is gone opens afresh";
  EXPECT_EQ(again->inits, 1);
}

}  // namespace
