/*
 * Checks how raw input events become per-frame state. A test puts events into the queue, steps the
 * harness to run a frame, and then reads the outcome through the static Input calls. When a press
 * and its release arrive before one frame, they are spread over two, so that neither is lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/testing/EngineHarness.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  // The queue exists while an engine does, which the harness below provides for the length of each
  // test.
  engine::InputQueue& queue() { return *Input::queue(); }
  // "B" began, "M" moved, "S" stationary, "E" ended, "C" canceled; one letter per touch in list order.
  static std::string phases() {
    std::string out;
    // The phase number indexes the string, so this depends on the enum running from began at 0 to
    // canceled at 4.
    for (const auto& t : Input::touches()) out += "BMSEC"[static_cast<int>(t.phase)];
    return out;
  }
  engine::testing::EngineHarness h;
};

TEST_F(InputTest, TouchPhasesFollowTheFramesOfTheirEvents) {
  struct Frame {
    std::vector<engine::InputEvent> events;
    std::string expected;
  };
  using K = engine::InputEvent::Kind;
  // The rows form one continuous sequence: each frame starts with the touches and positions the
  // earlier ones left, so adding or moving a row changes what the later ones should show.
  const std::vector<Frame> frames = {
      {{{K::TouchDown, 0, {10, 10}}}, "B"},
      {{}, "S"},
      {{{K::TouchMove, 0, {12, 10}}}, "M"},
      {{{K::TouchMove, 0, {12, 10}}}, "S"},  // a move to the same point is no move
      {{{K::TouchDown, 1, {50, 50}}}, "SB"},
      {{{K::TouchUp, 0, {12, 10}}, {K::TouchMove, 1, {55, 50}}}, "EM"},
      {{}, "S"},  // an ended touch shows for exactly one frame
      {{{K::TouchCancel, 1, {}}}, "C"},
      {{}, ""},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    for (const auto& e : frames[i].events) {
      switch (e.kind) {
        case K::TouchDown:
          queue().touchDown(e.id, e.position);
          break;
        case K::TouchMove:
          queue().touchMove(e.id, e.position);
          break;
        case K::TouchUp:
          queue().touchUp(e.id, e.position);
          break;
        // Cancel is the one other kind in the table, and it carries no position.
        default:
          queue().touchCancel(e.id);
          break;
      }
    }
    h.step();
    EXPECT_EQ(phases(), frames[i].expected) << "frame " << i;
  }
}

TEST_F(InputTest, DownAndUpBeforeOneFrameStillBeginForAFrame) {
  queue().touchDown(3, {100, 200});
  queue().touchMove(3, {110, 200});
  queue().touchUp(3, {120, 200});
  h.step();
  ASSERT_EQ(phases(), "B");
  // The move is folded into the beginning frame, which therefore shows 110 and not the 100 of the
  // touch down. The release is held back to the next frame, where 120 gives a delta of 10.
  EXPECT_EQ(Input::getTouch(0).position.x, 110.f);
  // A touch also drives mouse button 0, with the same one-frame edges.
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  h.step();
  ASSERT_EQ(phases(), "E");
  EXPECT_EQ(Input::getTouch(0).position.x, 120.f);
  EXPECT_EQ(Input::getTouch(0).deltaPosition.x, 10.f);
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  h.step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MousePositionFollowsTheFirstTouchWhileOneIsListed) {
  queue().mouseMove({5, 6});
  h.step();
  EXPECT_EQ(Input::mousePosition().x, 5.f);
  queue().touchDown(0, {300, 400});
  queue().touchDown(1, {700, 800});
  h.step();
  EXPECT_EQ(Input::mousePosition().x, 300.f);
  EXPECT_EQ(Input::mousePosition().z, 0.f);
  queue().touchUp(0, {300, 400});
  h.step();
  EXPECT_EQ(Input::mousePosition().x, 300.f);  // the ending touch is still first this frame
  h.step();
  // With touch 0 gone, touch 1 moves up to first place and supplies the position.
  EXPECT_EQ(Input::mousePosition().x, 700.f);
  queue().touchUp(1, {700, 800});
  // The first step still lists touch 1 as ending; after the second no touch is left, and the
  // mouse's own last position, 5, shows again.
  h.steps(2);
  EXPECT_EQ(Input::mousePosition().x, 5.f);
}

// The down and up queries mark a change and hold for one frame, while getKey reports the state: it
// stays true while the key is held and is already false in the frame of the release.
TEST_F(InputTest, KeyDownAndUpHoldOnlyInTheFrameOfTheChange) {
  queue().keyDown(KeyCode::A);
  h.step();
  EXPECT_TRUE(Input::getKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::getKey(KeyCode::A));
  EXPECT_TRUE(Input::anyKeyDown());
  h.step();
  EXPECT_FALSE(Input::getKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::getKey(KeyCode::A));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  queue().keyUp(KeyCode::A);
  h.step();
  EXPECT_TRUE(Input::getKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::getKey(KeyCode::A));
  h.step();
  EXPECT_FALSE(Input::getKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, KeyPressedAndReleasedBeforeOneFrameIsSeenDownThenUp) {
  queue().keyDown(KeyCode::Space);
  // Applied at once, this release would hide the press from any code that looks once per frame, so
  // it takes effect one frame later.
  queue().keyUp(KeyCode::Space);
  h.step();
  EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::getKeyUp(KeyCode::Space));
  h.step();
  EXPECT_TRUE(Input::getKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::getKey(KeyCode::Space));
}

TEST_F(InputTest, MouseButtonEdgesAndPressReleaseInOneFrame) {
  // Buttons follow the same rule as keys: the press shows for a full frame before the release is
  // applied.
  queue().mouseButton(1, true);
  queue().mouseButton(1, false);
  h.step();
  EXPECT_TRUE(Input::getMouseButtonDown(1));
  EXPECT_TRUE(Input::getMouseButton(1));
  h.step();
  EXPECT_TRUE(Input::getMouseButtonUp(1));
  EXPECT_FALSE(Input::getMouseButton(1));
  EXPECT_FALSE(Input::getMouseButton(7));  // out of range is simply not pressed
}

TEST_F(InputTest, BadTouchIndexLogsAndReturnsADefaultTouch) {
  // Clears earlier entries, so that the message found below comes from this call. No touch is
  // listed, which makes index 2 invalid.
  engine::Log::clearRecorded();
  auto t = Input::getTouch(2);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_TRUE(engine::Log::contains("out of range", engine::LogLevel::Error));
}

TEST_F(InputTest, HarnessPressBackShowsEscapeDownThenUp) {
  std::vector<std::string> seen;
  // The hook samples the input during each Update, because pressBack runs its frames itself and a
  // check after it returns would miss the press.
  auto watch = h.engine().addPhaseHook(engine::FramePhase::Update, [&] {
    if (Input::getKeyDown(KeyCode::Escape)) seen.push_back("down");
    if (Input::getKeyUp(KeyCode::Escape)) seen.push_back("up");
  });
  h.pressBack();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(InputTest, HarnessTapBeginsThenEndsAtThePoint) {
  std::vector<std::string> seen;
  auto watch = h.engine().addPhaseHook(engine::FramePhase::Update, [&] {
    for (auto& t : Input::touches()) seen.push_back(std::string(1, "BMSEC"[static_cast<int>(t.phase)]));
  });
  // The extra step after the tap lets any further phase show up in the list; just the beginning
  // and the end are expected, with no stationary frame between them.
  h.tapAt({540, 960});
  h.step();
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "E"}));
}

// Uses no fixture, so no engine is alive. The queries still answer, but the queue is null, and
// code that may run without an engine has to test for that.
TEST(InputWithoutEngine, FacadeAnswersEmpty) {
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::getKey(KeyCode::Escape));
  EXPECT_EQ(Input::queue(), nullptr);
}

TEST(KeyCodes, AsciiKeysKeepTheirCharacterValues) {
  EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
  // Letter keys have the lowercase codes, so A is 97 and not 65.
  EXPECT_EQ(static_cast<int>(KeyCode::A), 'a');
  EXPECT_EQ(static_cast<int>(KeyCode::Z), 'z');
  EXPECT_EQ(static_cast<int>(KeyCode::Alpha0), '0');
  EXPECT_EQ(static_cast<int>(KeyCode::Return), '\r');
  EXPECT_EQ(static_cast<int>(KeyCode::Space), ' ');
  EXPECT_EQ(static_cast<int>(KeyCode::Backspace), '\b');
  // Keys without a character lie above 255, where they cannot collide with a character value.
  EXPECT_GT(static_cast<int>(KeyCode::LeftArrow), 255);
  EXPECT_GT(static_cast<int>(KeyCode::LeftShift), 255);
}

}  // namespace
