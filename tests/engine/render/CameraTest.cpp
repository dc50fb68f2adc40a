/*
 * Checks how a camera maps world points to screen and viewport points and back, and which camera
 * counts as the main one. The fixture puts one tagged orthographic camera at z = -10, looking
 * along +z, and each test changes that camera before asking it for points. Screen points have
 * their origin at the bottom left, and their z is the distance in front of the camera, which the
 * way back needs to find the world point.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

using engine::Camera;
using engine::SceneObject;
using engine::Vector3;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    SceneObject* o = SceneObject::create("Main Camera");
    o->tag = "MainCamera";
    o->transform().setPosition({0, 0, -10});
    cam = o->addComponent<Camera>();
    cam->orthographicSize = 9.6f;
  }
  // Built with the fixture, so the engine is there before SetUp creates the camera's object.
  engine::testing::EngineHarness harness;
  Camera* cam = nullptr;
};

// One tolerance serves both pixels and world units.
void expectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, OrthographicWorldAndScreenPointsConvertBothWays) {
  struct Case {
    Vector3 world, screen;
  };
  // 1080 x 1920 at size 9.6: 100 pixels per unit, the origin in the middle of the screen.
  const Case cases[] = {
      {{0, 0, 0}, {540, 960, 10}},
      {{-5.4f, -9.6f, 0}, {0, 0, 10}},
      {{1, 2, 5}, {640, 1160, 15}},
  };
  // The third case by hand: x = 540 + 1 * 100, y = 960 + 2 * 100, and z = 5 + 10 for the depth.
  for (const Case& c : cases) {
    expectNear(cam->worldToScreenPoint(c.world), c.screen);
    expectNear(cam->screenToWorldPoint(c.screen), c.world);
  }
  expectNear(cam->worldToViewportPoint({5.4f, 9.6f, 0}), {1, 1, 10});
  expectNear(cam->viewportToWorldPoint({0.5f, 0.5f, 10}), {0, 0, 0});
}

TEST_F(CameraTest, TheViewportRectScalesPixelsAndARotatedCameraTurnsPoints) {
  cam->rect = engine::Rect(0.5f, 0.f, 0.5f, 1.f);
  EXPECT_EQ(cam->pixelRect(), engine::Rect(540, 0, 540, 1920));
  EXPECT_FLOAT_EQ(cam->aspect(), 540.f / 1920.f);
  // The height still spans 19.2 units, so the scale stays 100 pixels per unit; only the middle
  // moves, to 540 + 540 / 2 = 810.
  expectNear(cam->worldToScreenPoint({0, 0, 0}), {810, 960, 10});
  // The full rect comes back first, so the middle is at x = 540 again. The camera's turn then
  // takes one unit along +x to 100 pixels off the middle in y: 960 - 100 = 860.
  cam->rect = engine::Rect(0, 0, 1, 1);
  cam->transform().setEulerAngles({0, 0, 90});
  // Turned a quarter anticlockwise, the world's +x shows up the screen.
  expectNear(cam->worldToScreenPoint({1, 0, 0}), {540, 860, 10});
}

TEST_F(CameraTest, PerspectivePointsScaleWithDistance) {
  cam->orthographic = false;
  cam->fieldOfView = 90.f;
  Vector3 near = cam->worldToScreenPoint({1, 0, 0});
  // Twice the depth of the first point (20 against 10), so it lands closer to the middle at 540.
  Vector3 far = cam->worldToScreenPoint({1, 0, 10});
  EXPECT_GT(near.x - 540, far.x - 540);
  expectNear(cam->screenToWorldPoint(far), {1, 0, 10});
  engine::Ray ray = cam->screenPointToRay({540, 960, 0});
  expectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::main(), cam);
  cam->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  cam->setEnabled(true);
  cam->sceneObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  cam->sceneObject().setActive(true);
  EXPECT_EQ(cam->sceneObject().addComponent<Camera>(), nullptr) << "one camera per object";
}

}  // namespace
