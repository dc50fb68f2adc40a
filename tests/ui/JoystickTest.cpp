// The gallery's joystick: a 180 x 180 area (half size 90), dead zone 0.1, the identity curve, spring 25.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetFixture.h"
#include "engine/input/InputQueue.h"
#include "ui/VirtualJoystick.h"

namespace quarnfell_test {
namespace {

// The listeners added in the constructor record what the stick reports for the whole life of a
// test. A press or frame that only prepares a test also adds entries, so tests clear a vector
// before the part they count.
class JoystickTest : public WidgetFixture {
 protected:
  JoystickTest() {
    Stick().onValueChange.addListener([this](engine::Vector2 v) { values.push_back(v); });
    Stick().onPress.addListener([this](bool on) { presses.push_back(on); });
  }
  // The engine's teardown disables the joystick, which reports to the members below: it goes first.
  ~JoystickTest() override { h.reset(); }
  VirtualJoystick& Stick() { return *Get<VirtualJoystick>("Joystick"); }
  engine::Vector2 Centre() { return PointOf("Joystick"); }
  engine::InputQueue& Keys() { return h->engine().input().queue(); }

  std::vector<engine::Vector2> values;
  std::vector<bool> presses;
};

TEST_F(JoystickTest, APressGivesTheAxisOfItsPointThroughTheDeadZoneAndCurve) {
  struct Case {
    float x;  // from the centre, in canvas units
    float raw, output;
  };
  // The raw axis is the offset over the half size, and the output is the raw value times itself,
  // because the curve multiplies by an identity factor. So 22.5 / 90 = 0.25 gives 0.0625, while 8
  // / 90 = 0.089 lies under the dead zone of 0.1 and gives 0. The raw axis keeps that 0.089: the
  // dead zone acts on the output alone.
  const Case cases[] = {
      {89.f, 89.f / 90.f, 89.f / 90.f * 89.f / 90.f}, {22.5f, 0.25f, 0.0625f}, {8.f, 8.f / 90.f, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    h->press(Centre() + engine::Vector2(c.x, 0.f));
    EXPECT_NEAR(Stick().RawAxis().x, c.raw, 1e-3f);
    EXPECT_NEAR(Stick().JoystickAxis().magnitude(), c.output, 1e-3f);
    EXPECT_TRUE(Stick().IsPressed());
    h->release(Centre() + engine::Vector2(c.x, 0.f));
    // A second of frames lets the spring bring the axis back to rest before the next case.
    h->runFor(1.f);
  }
}

TEST_F(JoystickTest, WhileHeldOneValuePerFrameAndThePressEvents) {
  presses.clear();
  h->press(Centre() + engine::Vector2(45.f, 0.f));
  // Values reported by the press itself are dropped, so the count below covers the ten frames. The
  // pointer stays still in them, yet each frame reports.
  values.clear();
  h->steps(10);
  EXPECT_EQ(values.size(), 10u);
  h->moveTo(Centre() + engine::Vector2(0.f, 300.f));
  EXPECT_EQ(values.size(), 11u);
  // Dragged beyond the area: the direction, at length 1.
  EXPECT_NEAR(Stick().RawAxis().y, 1.f, 1e-4f);
  h->release(Centre() + engine::Vector2(0.f, 300.f));
  EXPECT_EQ(presses, std::vector<bool>({true, false}));
}

TEST_F(JoystickTest, AfterReleaseTheAxisDecaysByTheSpringAndSnapsToZero) {
  const engine::Vector2 edge = Centre() + engine::Vector2(89.f, 0.f);
  h->press(edge);
  h->release(edge);
  // One frame at 60 per second keeps 1 - 25 / 60 = 0.583 of the axis. The expectation starts from
  // the value read after the release, so from about 0.989 the first step leads to about 0.577.
  const float factor = 1.f - 25.f / 60.f;
  float expected = Stick().RawAxis().x;
  for (int frame = 0; frame < 3; ++frame) {
    h->step();
    expected *= factor;
    EXPECT_NEAR(Stick().RawAxis().x, expected, 1e-4f);
  }
  // After 23 frames pure decay would still leave a few millionths, so the exact comparison with
  // zero holds through the snap alone.
  h->steps(20);
  EXPECT_EQ(Stick().RawAxis(), engine::Vector2::zero());
  EXPECT_FALSE(Stick().IsPressed());
}

TEST_F(JoystickTest, WAndDTogetherPointUpRightAtLengthOne) {
  Keys().keyDown(engine::KeyCode::W);
  Keys().keyDown(engine::KeyCode::D);
  h->step();
  EXPECT_TRUE(Stick().IsPressed());
  // Up and right together make (1, 1), which normalised is 1 / sqrt(2) on each axis.
  EXPECT_NEAR(Stick().RawAxis().x, 0.70710677f, 1e-5f);
  EXPECT_NEAR(Stick().RawAxis().y, 0.70710677f, 1e-5f);
  Keys().keyUp(engine::KeyCode::W);
  Keys().keyUp(engine::KeyCode::D);
  values.clear();
  h->step();
  EXPECT_FALSE(Stick().IsPressed());
  EXPECT_EQ(Stick().RawAxis(), engine::Vector2::zero());
  EXPECT_TRUE(values.empty()) << "the keys' release sets the axis without an event";
}

TEST_F(JoystickTest, DisablingWhileHeldEndsControl) {
  h->press(Centre());
  // The press has already recorded true. Clearing it leaves the single false that disabling must
  // send without a pointer release.
  presses.clear();
  Stick().setEnabled(false);
  EXPECT_EQ(presses, std::vector<bool>({false}));
  EXPECT_FALSE(Stick().IsPressed());
}

}  // namespace
}  // namespace quarnfell_test
