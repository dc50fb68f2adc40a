// The main page's slides on the slide event, and the currency bar's move on screens taller than the design.
#include <string>

#include "core/EventDispatcher.h"
#include "engine/time/Time.h"
#include "mainpage/page/MainPageFixture.h"
#include "mainpage/shared/MainPageEvents.h"
#include "mainpage/slides/UIMainPageItemAnimation.h"

namespace mainpagetest {
namespace {

// The helpers work on anchored positions, in which up and right are positive, so an element
// leaving by the bottom or the left gets a smaller number.
class MainPageSlidesTest : public MainPageFixture {
 protected:
  // With back false the elements leave and with back true they come home; now asks for a jump in
  // place of a slide.
  void Slide(bool back, bool now) {
    MainPageItemAnimationArgs args(EnumEventType::Event_MainPage_ItemAnimation, back, now);
    EventDispatcher::Instance()->TriggerEvent(args);
  }
  float Y(const std::string& path) { return Find(path)->rectTransform()->anchoredPosition().y; }
  float X(const std::string& path) { return Find(path)->rectTransform()->anchoredPosition().x; }
  float Scale(const std::string& path) { return Find(path)->transform().localScale().x; }
};

// Half the 1080 x 1920 design is 540 across and 960 down, the distances the elements move.
TEST_F(MainPageSlidesTest, EachElementLeavesTowardItsEdgeByHalfTheScreenAndComesHome) {
  StartOnMainPage();
  Play(1.f);
  const float top = Y("topRect/topButtons");
  const float down = Y("downRect/bottomArea");
  const float left = X("propButtons");
  // No frame runs before the checks, so the jump has to happen while the event is being raised.
  Slide(false, true);
  EXPECT_FLOAT_EQ(Y("topRect/topButtons"), top + 960.f);
  EXPECT_FLOAT_EQ(Y("downRect/bottomArea"), down - 960.f);
  EXPECT_FLOAT_EQ(X("propButtons"), left - 540.f);
  Slide(true, false);
  Slide(false, false);  // a leave at once followed by a quicker come-back: the come-back decides
  Slide(true, false);
  Play(1.f);
  EXPECT_FLOAT_EQ(Y("topRect/topButtons"), top);
  EXPECT_FLOAT_EQ(Y("downRect/bottomArea"), down);
  EXPECT_FLOAT_EQ(X("propButtons"), left);
  EXPECT_FLOAT_EQ(Scale("topRect/lvBoxs"), 1.f);
}

TEST_F(MainPageSlidesTest, BackAndNowJumpsHomeButAScaledElementStillAnimates) {
  StartOnMainPage();
  Play(1.f);
  Slide(false, true);
  // Positions are home at once, but the scaled element restarts at 0.8 and needs frames to grow
  // back to 1.
  Slide(true, true);
  EXPECT_FLOAT_EQ(Y("topRect/topButtons"),
                  Find("topRect/topButtons")->getComponent<UIMainPageItemAnimation>()->Home().y);
  EXPECT_FLOAT_EQ(Scale("topRect/lvBoxs"), 0.8f);
  Play(0.5f);
  EXPECT_FLOAT_EQ(Scale("topRect/lvBoxs"), 1.f);
}

TEST_F(MainPageSlidesTest, TheSlidesPlayWhileTheGameIsPaused) {
  StartOnMainPage();
  Play(1.f);
  const float top = Y("topRect/topButtons");
  // Game time stands still from here, so the slide can finish in the second played below only on
  // real time.
  engine::Time::setTimeScale(0.f);
  Slide(false, false);
  Play(1.f);
  EXPECT_FLOAT_EQ(Y("topRect/topButtons"), top + 960.f);
}

TEST_F(MainPageSlidesTest, TheCurrencyBarMovesDownOnATallerScreenOnly) {
  struct Case {
    int height;
    float moved;
  };
  // (2340 / 1080 - 1920 / 1080) x 100.
  for (const Case c : {Case{1920, 0.f}, Case{2340, 38.8889f}}) {
    SCOPED_TRACE(c.height);
    // The screen height is part of the start options, so each case starts a game of its own.
    testsupport::GameHarnessOptions options;
    options.engine.screenHeight = c.height;
    StartOnMainPage({}, options);
    Play(0.1f);
    // Down is negative here, hence the sign: on the 2340 screen the counters sit at about -38.89.
    EXPECT_NEAR(Y("topRect/currencyBar/counters"), -c.moved, 0.01f);
    // Ends this game before the next case starts another.
    game.reset();
  }
}

}  // namespace
}  // namespace mainpagetest
