// Fitting the battle to the device: the camera on tall screens, the background that always covers the
// view, and UI bars inside the safe area.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "battle/RegisterComponents.h"
#include "battle/map/BgAdapter.h"
#include "battle/map/CameraAdapter.h"
#include "battle/map/ViewAdapter.h"
#include "core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

namespace {

// Runs the camera and background adapters on three screen sizes, then the bar adapter with and
// without a safe area. Each row of the parameter table pairs a screen with the camera size and
// background scale expected on it, and the fixture builds an engine of that size before the test
// body creates its objects. The bar test has no fixture and builds a fresh engine for each case.
struct Screen {
  int width;
  int height;
  float cameraSize;
  float backgroundScale;
};

class ScreenAdaptersTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    engine::testing::HarnessOptions options;
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    harness = std::make_unique<engine::testing::EngineHarness>(options);
  }
  std::unique_ptr<engine::testing::EngineHarness> harness;
};

TEST_P(ScreenAdaptersTest, CameraWidensOnTallScreensAndTheBackgroundCoversTheView) {
  engine::SceneObject* cam = engine::SceneObject::create("MainCamera");
  cam->tag = "MainCamera";
  auto* camera = cam->addComponent<engine::Camera>();
  camera->orthographicSize = 9.6f;
  cam->addComponent<Orvane::CameraAdapter>();
  engine::SceneObject* bg = engine::SceneObject::create("Bg");
  bg->addComponent<BgAdapter>();
  harness->step();
  EXPECT_NEAR(camera->orthographicSize, GetParam().cameraSize, 1e-4f);
  EXPECT_NEAR(bg->transform().localScale().x, GetParam().backgroundScale, 1e-3f);

  // The first level start fits the background to the camera once; later starts change nothing.
  BaseEventArgs start(EnumEventType::Event_Game_Start);
  EventDispatcher::Instance()->TriggerEvent(start);
  const float fitted = bg->transform().localScale().x;
  if (GetParam().cameraSize > 9.6f) {
    EXPECT_NEAR(fitted, GetParam().cameraSize / 9.6f, 1e-4f);
  }
  // A second fit would show here: at size 20 the ratio to 9.6 would give about 2.08 instead of the
  // kept scale.
  camera->orthographicSize = 20.f;
  EventDispatcher::Instance()->TriggerEvent(start);
  EXPECT_FLOAT_EQ(bg->transform().localScale().x, fitted);
}

// At 2400 high the camera grows to 9.6 * 2400 / 1920 = 12. 1536 by 2048 keeps 9.6, but its aspect
// of 0.75 against 0.5625 needs a background 1.3333 times as large.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenAdaptersTest,
                         ::testing::Values(Screen{1080, 1920, 9.6f, 1.f}, Screen{1080, 2400, 12.f, 1.25f},
                                           Screen{1536, 2048, 9.6f, 1.3333f}));

TEST(ViewAdapterTest, BarsMoveInsideTheSafeArea) {
  engine::Log::setConsoleOutput(false);
  struct Case {
    std::optional<engine::Rect> safe;
    float top;
    float bottom;
  };
  // The safe rectangle ends at 90 + 2210 = 2300, which leaves 100 of the 2400 at the top and 90 at
  // the bottom. The top offset is negative because it moves that edge down.
  const Case cases[] = {{std::nullopt, 0.f, 0.f}, {engine::Rect(0.f, 90.f, 1080.f, 2210.f), -100.f, 90.f}};
  for (const Case& c : cases) {
    engine::testing::HarnessOptions options;
    options.screenHeight = 2400;
    engine::testing::EngineHarness harness(options);
    harness.engine().setScreen(1080, 2400, c.safe);
    engine::SceneObject* bar = engine::SceneObject::create("Bar", nullptr, true);
    auto* view = bar->addComponent<ViewAdapter>();
    view->_isTopAdapter = true;
    view->_isDownAdapter = true;
    harness.step();
    EXPECT_FLOAT_EQ(bar->rectTransform()->offsetMax().y, c.top);
    EXPECT_FLOAT_EQ(bar->rectTransform()->offsetMin().y, c.bottom);
    EXPECT_FLOAT_EQ(bar->rectTransform()->offsetMax().x, 0.f);
  }
}

}  // namespace
