/*
 * Checks how InputWrapper reports touches and converts UI rectangles to screen pixels, first with
 * no camera and then through one. The harness supplies the fingers, and the rectangles and the
 * camera are scene objects made by the test. InputWrapper is a shared instance, so the fixture
 * releases it after each test.
 */
#include "core/InputWrapper.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class InputWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override { InputWrapper::Release(); }
  InputWrapper& input() { return *InputWrapper::Instance(); }
  engine::testing::EngineHarness harness;
};

TEST_F(InputWrapperTest, OneFingerAndTheCursor) {
  EXPECT_FALSE(input().IsTouchScreen());
  // With no finger down the cursor falls back to zero.
  EXPECT_EQ(input().GetCursorPosition(), Vector3::zero());

  harness.press({100, 200}, 0);
  EXPECT_TRUE(input().IsTouchScreen());
  EXPECT_EQ(input().GetCursorPosition(), Vector3(100, 200, 0));

  harness.press({300, 400}, 1);  // two fingers are not a touch screen tap
  EXPECT_FALSE(input().IsTouchScreen());
  // Stays with finger 0, so the second press at 300, 400 does not move it.
  EXPECT_EQ(input().GetCursorPosition(), Vector3(100, 200, 0));
}

TEST_F(InputWrapperTest, RectanglesInScreenSpace) {
  auto* rect = engine::SceneObject::create("panel", nullptr, true)->rectTransform();
  ASSERT_NE(rect, nullptr);
  rect->setSizeDelta({200, 100});
  rect->setPosition({540, 960, 0});

  // A canvas drawn in screen space: world positions are screen pixels.
  EXPECT_EQ(input().GetSpacePos(*rect, nullptr), Vector3(540, 960, 0));
  engine::Rect screen = input().GetSpaceRect(*rect, nullptr);
  // The rectangle is centred on its position: 540 - 200 / 2 = 440 and 960 - 100 / 2 = 910. That
  // makes x = 450 a hit below and x = 439, one pixel outside the left edge, a miss.
  EXPECT_FLOAT_EQ(screen.x, 440);
  EXPECT_FLOAT_EQ(screen.y, 910);
  EXPECT_FLOAT_EQ(screen.width, 200);
  EXPECT_FLOAT_EQ(screen.height, 100);
  EXPECT_TRUE(input().RectContainsScreenPoint({450, 920, 0}, *rect, nullptr));
  EXPECT_FALSE(input().RectContainsScreenPoint({439, 920, 0}, *rect, nullptr));

  // Through a camera: world units become pixels by the camera's projection.
  auto* camObject = engine::SceneObject::create("cam");
  camObject->transform().setPosition({540, 960, -10});
  auto* camera = camObject->addComponent<engine::Camera>();
  camera->orthographicSize = 960;
  auto corners = input().GetSpaceCorners(*rect, camera);
  for (int i = 0; i < 4; ++i) {
    // Taken from the camera itself, so the test fixes the corner order and the projection rather
    // than pixel numbers.
    Vector3 expected = camera->worldToScreenPoint(rect->getWorldCorners()[i]);
    EXPECT_NEAR(corners[i].x, expected.x, 1e-3) << i;
    EXPECT_NEAR(corners[i].y, expected.y, 1e-3) << i;
  }
  EXPECT_TRUE(input().RectContainsScreenPoint(camera->worldToScreenPoint({540, 960, 0}), *rect, camera));
}

}  // namespace
