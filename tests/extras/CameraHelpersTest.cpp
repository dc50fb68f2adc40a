/*
 * Checks two camera components: one that fits a camera's viewport to a wanted aspect ratio, and
 * one that orbits a target in answer to wheel and drag input. The adapter tests fix the screen
 * size through the harness options, set the component's fields and run a frame, then compare the
 * viewport and the number of renders. The orbit tests share a fixture with a placed target and
 * feed input by hand. A goal is set when an event is handled and approached over later frames, so
 * the tests alternate events and steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ExtrasFixture.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "extras/CameraAdapter.h"
#include "extras/MainCameraCtrl.h"

namespace {

// One case: the screen size, the fitting mode, the viewport expected from them, and whether a
// black render is expected on the way.
struct Screen {
  int width, height;
  bool widthAdapter;
  engine::Rect viewport;
  bool blanked;
};

class CameraAdapterViewport : public extras_test::EngineTest, public ::testing::WithParamInterface<Screen> {
 protected:
  // The size comes from the test parameter, so each case gets an engine whose screen already has
  // it when the adapter first refreshes.
  engine::testing::HarnessOptions options() const override {
    engine::testing::HarnessOptions o;
    o.screenWidth = GetParam().width;
    o.screenHeight = GetParam().height;
    return o;
  }
};

TEST_P(CameraAdapterViewport, FitsAfterOneBlackRender) {
  const Screen s = GetParam();
  engine::SceneObject* object = engine::SceneObject::create("UICamera");
  auto* camera = object->addComponent<engine::Camera>();
  // A distinctive mask, so the check at the end can tell a restored value from a default or a
  // blanked one.
  camera->cullingMask = 0x20;
  const engine::Color background = camera->backgroundColor;
  auto* adapter = object->addComponent<CameraAdapter>();
  // Set before the first frame, because the adapter reads it in the refresh done at its start.
  adapter->WidthAdapter = s.widthAdapter;
  harness->step();  // start: the first refresh
  EXPECT_EQ(camera->renderCount(), s.blanked ? 1 : 0);
  EXPECT_NEAR(camera->rect.x, s.viewport.x, 1e-4);
  EXPECT_NEAR(camera->rect.y, s.viewport.y, 1e-4);
  EXPECT_NEAR(camera->rect.width, s.viewport.width, 1e-4);
  EXPECT_NEAR(camera->rect.height, s.viewport.height, 1e-4);
  EXPECT_EQ(camera->cullingMask, 0x20);
  EXPECT_EQ(camera->backgroundColor, background);
  EXPECT_FALSE(adapter->NeedUpdateRect);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraAdapterViewport,
                         ::testing::Values(Screen{1080, 2400, true, {0.f, 0.3734375f, 1.f, 0.253125f}, true},
                                           Screen{2400, 1080, false, {0.1f, 0.f, 0.8f, 1.f}, true},
                                           Screen{2400, 1080, true, {0.f, 0.f, 1.f, 1.f}, true},
                                           Screen{1920, 1080, true, {0.f, 0.f, 1.f, 1.f}, false}));

class CameraAdapterTest : public extras_test::EngineTest {
 protected:
  engine::testing::HarnessOptions options() const override {
    engine::testing::HarnessOptions o;
    o.screenWidth = 1080;
    o.screenHeight = 2400;
    return o;
  }
};

TEST_F(CameraAdapterTest, ANewAspectRefreshesAndZeroKeepsTheOldOne) {
  engine::SceneObject* object = engine::SceneObject::create("UICamera");
  auto* camera = object->addComponent<engine::Camera>();
  auto* adapter = object->addComponent<CameraAdapter>();
  harness->step();
  adapter->SetAspect(0.f);
  EXPECT_FLOAT_EQ(adapter->Aspect(), 1.7777778f);
  // One render came from the start and one from this call: a zero aspect is not stored, yet the
  // refresh still runs.
  EXPECT_EQ(camera->renderCount(), 2);  // refreshed anyway
  // The wanted aspect now equals the screen's 0.45, so the viewport becomes full without another
  // black render.
  adapter->SetAspect(1080.f / 2400.f);
  EXPECT_EQ(camera->rect, engine::Rect(0.f, 0.f, 1.f, 1.f));
  EXPECT_EQ(camera->renderCount(), 2);
  // Gaining focus adds no render either, as the aspect still matches the screen.
  harness->engine().setFocus(true);
  EXPECT_EQ(camera->renderCount(), 2);
}

TEST_F(CameraAdapterTest, AMainCameraIsBlankedButNotFitted) {
  engine::SceneObject* object = engine::SceneObject::create("Main");
  auto* camera = object->addComponent<engine::Camera>();
  auto* adapter = object->addComponent<CameraAdapter>();
  // Has to be set before the step, since the first refresh already branches on it.
  adapter->IsMainCamera = true;
  harness->step();
  EXPECT_EQ(camera->cullingMask, 0);
  EXPECT_EQ(camera->backgroundColor, engine::Color(0.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(camera->rect, engine::Rect(0.f, 0.f, 1.f, 1.f));
  // The flag stays raised here, unlike for a fitted camera, where the refresh ends by clearing it.
  EXPECT_TRUE(adapter->NeedUpdateRect);
}

class MainCameraCtrlTest : public extras_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    target = engine::SceneObject::create("Hero");
    // Away from the origin, so a camera placed relative to the world instead of the target would
    // fail the tests.
    target->transform().setPosition({1.f, 0.f, 2.f});
    orbit = engine::SceneObject::create("MainCamera")->addComponent<MainCameraCtrl>();
    orbit->target = engine::Handle<engine::SceneObject>(target);
    // The target must be assigned before this frame, in which the orbit camera starts and takes
    // its first position.
    harness->step();
  }
  engine::SceneObject* target = nullptr;
  MainCameraCtrl* orbit = nullptr;
};

TEST_F(MainCameraCtrlTest, StartsOnTheParabolaAndLooksAboveTheTarget) {
  // About 13.66. With the coefficient 15 / 225, a distance of sqrt(75) beyond 5 corresponds to a
  // rise of 75 * 15 / 225 = 5 on the parabola.
  EXPECT_NEAR(orbit->initialDistance, 5.f + std::sqrt(75.f), 1e-4);
  EXPECT_FLOAT_EQ(orbit->Calculate(), 15.f / 225.f);
  const engine::Vector3 camera = orbit->transform().position();
  const engine::Vector3 from = camera - target->transform().position();
  EXPECT_NEAR(from.magnitude(), orbit->initialDistance, 1e-3);
  const engine::Vector3 look =
      (target->transform().position() + engine::Vector3(0.f, 2.f, 0.f) - camera).normalized();
  // Both vectors have length 1, so a dot product near 1 means they point the same way.
  EXPECT_NEAR(engine::Vector3::dot(orbit->transform().forward(), look), 1.f, 1e-4);
  // Yaw 270 degrees puts the camera behind the target on -z, raised by the pitch.
  const float pitch = orbit->initialAngle * 0.017453292f;
  EXPECT_NEAR(from.x, 0.f, 1e-3);
  EXPECT_NEAR(from.y, orbit->initialDistance * std::sin(pitch), 1e-3);
  EXPECT_NEAR(from.z, -orbit->initialDistance * std::cos(pitch), 1e-3);
}

TEST_F(MainCameraCtrlTest, TheWheelOutranksADragAndItsGoalStaysWithinThePitchLimits) {
  auto& queue = harness->engine().input().queue();
  queue.scroll({0.f, 0.1f});
  // The queued scroll reaches the input state only with a frame, so the step comes before the
  // event that reads it.
  harness->step();
  orbit->HandleCameraEvent({0.f, 0.f});
  EXPECT_FLOAT_EQ(orbit->scrollWheel, 0.1f);
  // The goal moves by 2 * 0.1 * 15 = 3 degrees, from 40 to 37; the angle itself only eases towards
  // it.
  EXPECT_FLOAT_EQ(orbit->tempAngle, 40.f - 2.f * 0.1f * 15.f);
  EXPECT_LT(orbit->initialAngle, 40.f);  // eased part of the way
  EXPECT_GT(orbit->initialAngle, orbit->tempAngle);
  EXPECT_FALSE(orbit->isMousePress);

  queue.scroll({0.f, -0.5f});
  harness->step();
  orbit->HandleCameraEvent({0.f, 400.f});  // a drag up would lower the pitch; the wheel wins
  EXPECT_FLOAT_EQ(orbit->scrollWheel, -0.5f);
  // A scroll of -0.5 asks for 15 degrees more, which passes the upper limit, so the goal is
  // clamped.
  EXPECT_FLOAT_EQ(orbit->tempAngle, orbit->maxAngle);
  // The drag still counts as a press although the wheel decided the goal.
  EXPECT_TRUE(orbit->isMousePress);
}

TEST_F(MainCameraCtrlTest, DraggingUpBringsTheCameraCloserWithinTheLimits) {
  const float startDistance = orbit->initialDistance;
  for (int i = 0; i < 120; ++i) {
    orbit->HandleCameraEvent({0.f, 400.f});
    harness->step();
  }
  EXPECT_LT(orbit->initialDistance, startDistance);
  EXPECT_GE(orbit->initialAngle, orbit->minAngle);
  // Easing approaches the limit without quite reaching it, hence the tolerance beside the strict
  // lower bound above.
  EXPECT_NEAR(orbit->initialAngle, orbit->minAngle, 0.05f);
  // Distance is derived from the eased angle, so the two must agree on every frame.
  EXPECT_NEAR(orbit->initialDistance, orbit->DistanceOf(orbit->initialAngle), 1e-5);
  for (int i = 0; i < 600; ++i) {
    orbit->HandleCameraEvent({0.f, -400.f});
    harness->step();
  }
  EXPECT_LE(orbit->initialAngle, orbit->maxAngle);
  EXPECT_LE(orbit->initialDistance, orbit->maxDistance);
}

TEST_F(MainCameraCtrlTest, ATurnSettlesOnceTheDragStops) {
  const float startYaw = orbit->horizontalAngle;
  for (int i = 0; i < 10; ++i) {
    orbit->HandleCameraEvent({30.f, 0.f});
    harness->step();
  }
  EXPECT_LT(orbit->horizontalAngle, startYaw);  // dragging right turns the yaw down
  const float pitchGoal = orbit->tempAngle;
  orbit->HandleCameraEvent({0.f, 0.f});
  EXPECT_FALSE(orbit->isMousePress);
  EXPECT_EQ(orbit->tempAngle, pitchGoal);
  harness->step();
  float previous = orbit->horizontalAngle;
  // Larger than any real movement, so the first comparison in the loop passes and only later ones
  // constrain the decay.
  float lastStep = 1e9f;
  for (int i = 0; i < 60; ++i) {
    harness->step();
    const float moved = std::fabs(orbit->horizontalAngle - previous);
    EXPECT_LE(moved, lastStep + 1e-4f);  // decays without bouncing back
    lastStep = moved;
    previous = orbit->horizontalAngle;
  }
  EXPECT_LT(lastStep, 1e-3f);
}

}  // namespace
