// The gallery's buttons: clicks with their sounds, the press squeeze, long presses and the button that
// ignores its transparent corner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "ui/IrregulaButton.h"
#include "ui/LongClickButton.h"
#include "ui/MyButton.h"

namespace quarnfell_test {
namespace {

// Presses the gallery's buttons through the harness and reads the effects back from the event
// list, the audio records, the log and the transforms' scales. The fixture swaps the audio
// controller's clip loader for one that notes each name asked for, in the same list the click
// listeners write to, so the order of click action and sound can be compared. LongClickTest builds
// on it with a counter of long-press firings, which its tests sample before and after a release or
// a frame.
class ButtonsTest : public WidgetFixture {
 protected:
  // A clip is made on the spot for whatever name is asked, so no sound file is needed. An entry in
  // events means a lookup, not a playback; OneShots counts playbacks.
  ButtonsTest() {
    PelkFramework::AudioCtrl::Instance()->clipLoader = [this](const std::string& name) {
      events->push_back("sound:" + name);
      return std::make_shared<engine::AudioClip>(name, 0.1f);
    };
  }
  // The game's log utility writes its errors, coloured, as engine info lines.
  int LinesWithText(const std::string& text) {
    // A substring match, because the colouring surrounds the message. The count covers the whole
    // recorded log.
    int n = 0;
    for (const engine::LogEntry& e : engine::Log::recorded())
      n += e.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  int OneShots(const std::string& clip) {
    int n = 0;
    for (const engine::AudioRecord& r : h->audio())
      n += (r.kind == engine::AudioRecord::Kind::OneShot && r.clip == clip) ? 1 : 0;
    return n;
  }
  // The local scale: a squeezed child does not show in its parent's value, nor the parent's in the
  // child's.
  engine::Vector3 ScaleOf(std::string_view path) { return Find(In(path))->transform().localScale(); }

  std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
};

TEST_F(ButtonsTest, AScreensClickActionRunsBeforeTheSoundAddedAtStart) {
  // A second gallery, so that a listener can be added before its buttons start, as screens do.
  auto gallery = engine::Assets::load<engine::Template>(kGallery);
  engine::SceneObject* copy = engine::instantiate(*gallery, ui().UIContent(), false);
  auto* button = copy->transform().find("ClickButton")->sceneObject().getComponent<MyButton>();
  button->onClick.addListener([this] { events->push_back("screen"); });
  // The button starts in this frame and only then adds its sound listener, behind the screen's.
  // Stepping before addListener would turn the order round.
  h->step();
  TapAt(ScreenPoint(&button->sceneObject()));
  TapAt(ScreenPoint(&button->sceneObject()));
  // The clip is looked up once and played on every click.
  EXPECT_EQ(*events, std::vector<std::string>({"screen", "sound:ui_click", "screen"}));
  EXPECT_EQ(OneShots("ui_click"), 2);
}

TEST_F(ButtonsTest, AnEmptyClipNameLogsOnEveryClickAndPlaysNothing) {
  int clicks = 0;
  Get<MyButton>("SilentButton")->onClick.addListener([&] { ++clicks; });
  Tap(In("SilentButton"));
  Tap(In("SilentButton"));
  EXPECT_EQ(clicks, 2);
  // One line per click, not one per button; the empty event list shows that the loader was never
  // asked for a clip.
  EXPECT_EQ(LinesWithText("SilentButton没有音效"), 2);
  EXPECT_TRUE(events->empty());
}

TEST_F(ButtonsTest, APressSqueezesOnUnscaledTimeAndTheReleaseRestores) {
  // button is what gets pressed, scaled the path of the transform that should shrink, and start
  // that transform's scale at rest.
  struct Case {
    const char* button;
    const char* scaled;
    bool playAnim;
    float start;
  };
  const Case cases[] = {
      {"ClickButton", "ClickButton", true, 1.f},
      // The named child: from its own scale at start.
      {"SqueezeButton", "SqueezeButton/Icon", true, 2.f},
      {"ClickButton", "ClickButton", false, 1.f},
  };
  // Scaled time stands still for the whole test, so an animation that ran on it would never leave
  // its starting scale.
  engine::Time::setTimeScale(0.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Get<ButtonInfo>(c.button)->isPlayAnim = c.playAnim;
    h->press(PointOf(c.button));
    h->runFor(0.2f);
    // The squeeze multiplies the resting scale: the icon goes from 2 to 2 * kPressScale, not to
    // kPressScale itself.
    const float pressed = c.playAnim ? c.start * MyButton::kPressScale : c.start;
    EXPECT_NEAR(ScaleOf(c.scaled).x, pressed, 1e-5f);
    // Where a child is named, the button around it must keep its own scale of 1.
    if (std::string(c.scaled) != c.button) {
      EXPECT_FLOAT_EQ(ScaleOf(c.button).x, 1.f);
    }
    h->release(PointOf(c.button));
    h->runFor(0.2f);
    EXPECT_NEAR(ScaleOf(c.scaled).x, c.start, 1e-5f);
  }
}

class LongClickTest : public ButtonsTest {
 protected:
  LongClickButton& Long() { return *Get<LongClickButton>("LongButton"); }
  // Called once per test: the listener stays on the button, and a second one would count each
  // firing twice.
  void Count() {
    Long().OnLongButtonClick()->addListener([this] { ++firings; });
  }
  int firings = 0;
};

TEST_F(LongClickTest, HoldsFireByTheirTierAndLongOnesOnceMoreAtRelease) {
  struct Case {
    float seconds;
    int leastWhileHeld, mostWhileHeld;
    int atRelease;
  };
  // The counts while held are ranges, the one at release is exact. A hold of 0.35 s fires two or
  // three times and adds nothing when let go; one of 2 s fires 15 to 20 times and once more at
  // release.
  const Case cases[] = {
      {0.35f, 2, 3, 0},
      {2.f, 15, 20, 1},
      // The hold is counted, not read from the clock's seconds field: a minute and more still counts.
      {60.3f, 200, 2400, 1},
  };
  Count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    firings = 0;
    h->press(PointOf("LongButton"));
    h->runFor(c.seconds);
    // Taken before the release, so the extra firing is counted apart from those of the hold. The
    // two steps after the release give it time to arrive.
    const int held = firings;
    EXPECT_GE(held, c.leastWhileHeld);
    EXPECT_LE(held, c.mostWhileHeld);
    h->release(PointOf("LongButton"));
    h->steps(2);
    EXPECT_EQ(firings - held, c.atRelease);
  }
}

TEST_F(LongClickTest, PastTenSecondsFiringsComeInFives) {
  Count();
  h->press(PointOf("LongButton"));
  h->runFor(10.1f);
  std::vector<int> increments;
  for (int frame = 0; frame < 60; ++frame) {
    // Calls made within one frame add up to a single difference, so a group of five appears as one
    // entry of 5.
    const int before = firings;
    h->step();
    if (firings != before) increments.push_back(firings - before);
  }
  // Also keeps the loop below from passing on an empty list. Seven groups in 60 frames is about
  // one every eight or nine frames.
  EXPECT_GE(increments.size(), 7u);
  for (int n : increments) EXPECT_EQ(n, 5);
  h->release(PointOf("LongButton"));
}

TEST_F(LongClickTest, SlidingOffKeepsFiringUntilReleaseAndAddsNothingThen) {
  Count();
  const engine::Vector2 at = PointOf("LongButton");
  h->press(at);
  h->runFor(1.f);
  // The pointer leaves the button while still pressed; firing has to go on regardless.
  h->moveTo(at + engine::Vector2(0.f, 300.f));
  const int offAt = firings;
  h->runFor(1.f);
  EXPECT_GT(firings, offAt + 5);
  const int beforeRelease = firings;
  h->release(at + engine::Vector2(0.f, 300.f));
  h->step();
  // A hold this long would earn one more firing if released on the button, as the 2 s case above
  // does; released elsewhere it earns none.
  EXPECT_EQ(firings, beforeRelease);
}

TEST_F(LongClickTest, AMousePressAfterALongOneArmsAgain) {
  // A mouse sends no exit after a release.
  engine::PointerEventData e(engine::EventSystem::current());
  // The handlers are called directly, so that no exit event comes between the release and the next
  // press.
  Long().onPointerDown(e);
  h->runFor(1.f);
  Long().onPointerUp(e);
  h->step();
  EXPECT_FALSE(Long().IsDown());
  Long().onPointerDown(e);
  EXPECT_TRUE(Long().IsDown());
}

TEST_F(LongClickTest, WithTheEventSetToNothingAFiringOnlyClearsThePress) {
  Long().SetOnLongButtonClick(nullptr);
  h->press(PointOf("LongButton"));
  // Long enough for a firing to fall due, since a 0.35 s hold already fires; with no event set
  // there is nothing to call.
  h->runFor(0.5f);
  h->release(PointOf("LongButton"));
  h->step();
  EXPECT_FALSE(Long().IsDown());
}

TEST_F(ButtonsTest, AnIrregularButtonIgnoresItsTransparentCorner) {
  int clicks = 0;
  Get<IrregulaButton>("IrregularButton")->onClick.addListener([&] { ++clicks; });
  const engine::Vector2 centre = PointOf("IrregularButton");
  EXPECT_EQ(TapAt(centre).handlerPath, In("IrregularButton"));
  // The lower left quarter of its picture is transparent; the other corners are not.
  EXPECT_NE(TapAt(centre + engine::Vector2(-90.f, -90.f)).handlerPath, In("IrregularButton"));
  EXPECT_EQ(TapAt(centre + engine::Vector2(90.f, -90.f)).handlerPath, In("IrregularButton"));
  // The centre and the lower right count; the tap on the transparent corner adds nothing.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace quarnfell_test
