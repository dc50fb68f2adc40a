// Root canvases fitted to the screen: the scale factor, the rect, and where a corner button lands.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace quarnfell_test {
namespace {

using engine::Canvas;
using engine::CanvasScaler;
using engine::SceneObject;
using engine::Vector2;

// One screen in pixels with the scaler's match value, then the expected scale factor and the
// canvas size in reference units, which is the screen size divided by the scale.
struct FitCase {
  int width;
  int height;
  float match;
  float scale;
  Vector2 size;
};

class CanvasFitTest : public UiFixture, public ::testing::WithParamInterface<FitCase> {
 protected:
  // Passes the row's screen size to the harness and leaves the other options at their defaults.
  // gtest sets the parameter before it constructs the fixture, so GetParam works this early.
  engine::testing::HarnessOptions options() const override {
    engine::testing::HarnessOptions o;
    o.screenWidth = GetParam().width;
    o.screenHeight = GetParam().height;
    return o;
  }
};

TEST_P(CanvasFitTest, TheScalerFitsTheReferenceToTheScreen) {
  const FitCase& c = GetParam();
  canvas->addComponent<CanvasScaler>()->setMatchWidthOrHeight(c.match);
  // A 100 x 100 button 10 units in from the top-right corner.
  SceneObject* corner = makeTarget("Corner", canvas);
  // With both anchors and the pivot in the top-right corner, the offset below runs from the canvas
  // corner to the button's own corner, whatever size the canvas gets.
  corner->rectTransform()->setAnchorMin({1.f, 1.f});
  corner->rectTransform()->setAnchorMax({1.f, 1.f});
  corner->rectTransform()->setPivot({1.f, 1.f});
  corner->rectTransform()->setAnchoredPosition({-10.f, -10.f});
  // The scale and the rect are read only after a frame has run with the new settings.
  harness->step();
  const Canvas& root = *canvas->getComponent<Canvas>();
  EXPECT_NEAR(root.scaleFactor(), c.scale, 1e-4f);
  EXPECT_NEAR(canvas->rectTransform()->rect().width, c.size.x, 0.05f);
  EXPECT_NEAR(canvas->rectTransform()->rect().height, c.size.y, 0.05f);
  // The centre lies 10 + 100 / 2 = 60 units from both edges, and the scale turns units into
  // pixels. On 1440 x 3120 with match 0 the scale is 1.3333, so the tap lands 80 pixels in, at
  // (1360, 3040).
  Vector2 centre(static_cast<float>(c.width) - 60.f * c.scale, static_cast<float>(c.height) - 60.f * c.scale);
  EXPECT_EQ(harness->tapAt(centre).clickedPath, "Canvas/Corner");
  // Five units from the right edge is inside the 10 unit gap, so the tap must hit nothing, not
  // even the canvas.
  Vector2 justOutside(static_cast<float>(c.width) - 5.f * c.scale, centre.y);
  EXPECT_EQ(harness->tapAt(justOutside).hitPath, "");
}

// The reference is 1080 x 1920; match 0 follows the width and 1 the height. In the last row the
// two ratios are 1.4222 and 1.0667, and halfway between them is the geometric mean, 1.2317, not
// the average of 1.2444.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasFitTest,
                         ::testing::Values(FitCase{1080, 1920, 0.f, 1.f, {1080.f, 1920.f}},
                                           FitCase{1080, 1920, 1.f, 1.f, {1080.f, 1920.f}},
                                           FitCase{1440, 3120, 0.f, 1440.f / 1080.f, {1080.f, 2340.f}},
                                           FitCase{1440, 3120, 1.f, 3120.f / 1920.f, {886.1538f, 1920.f}},
                                           FitCase{1536, 2048, 1.f, 2048.f / 1920.f, {1440.f, 1920.f}},
                                           FitCase{1536, 2048, 0.f, 1536.f / 1080.f, {1080.f, 1440.f}},
                                           FitCase{1536, 2048, 0.5f, 1.2316805f, {1247.076f, 1662.768f}}));

class CameraCanvasTest : public UiFixture {};

TEST_F(CameraCanvasTest, ACameraCanvasSitsAtThePlaneDistanceWithOneUnitPerMapPixel) {
  SceneObject* eye = SceneObject::create("UICamera");
  eye->transform().setPosition({0.f, 0.f, -10.f});
  auto* camera = eye->addComponent<engine::Camera>();
  // The orthographic size is half the visible height, so 19.2 world units cover 1920 pixels. That
  // is where the expected scale of 0.01 comes from.
  camera->orthographicSize = 9.6f;
  auto* root = canvas->getComponent<Canvas>();
  root->setRenderMode(engine::RenderMode::Camera);
  root->setWorldCamera(camera);
  canvas->addComponent<CanvasScaler>();
  SceneObject* button = makeTarget("Button", canvas, {200.f, -300.f});
  harness->step();
  // The camera stands at z = -10 and the canvas 100 units in front of it, hence 90.
  EXPECT_EQ(canvas->transform().position(), engine::Vector3(0.f, 0.f, 90.f));
  EXPECT_NEAR(canvas->transform().lossyScale().x, 0.01f, 1e-7f);
  // The anchored position times the canvas scale: 200 x 0.01 = 2 and -300 x 0.01 = -3.
  EXPECT_EQ(button->transform().position(), engine::Vector3(2.f, -3.f, 90.f)) << "UI and world units mix";
  EXPECT_EQ(harness->tapAt(screenAt({200.f, -300.f})).clickedPath, "Canvas/Button");

  // The engine owns the placement: a write is undone at the next frame.
  canvas->transform().setPosition({5.f, 5.f, 5.f});
  harness->step();
  EXPECT_EQ(canvas->transform().position(), engine::Vector3(0.f, 0.f, 90.f));

  // Without its camera a camera canvas falls back to pixel space.
  root->setWorldCamera(nullptr);
  harness->step();
  // Half of 1080 x 1920: in pixel space the canvas is centred on the screen at one unit per pixel.
  EXPECT_EQ(canvas->transform().position(), engine::Vector3(540.f, 960.f, 0.f));
  EXPECT_EQ(harness->tapAt(screenAt({200.f, -300.f})).clickedPath, "Canvas/Button");
}

TEST_F(CameraCanvasTest, NestedAndWorldCanvasesAreLeftWhereTheyAre) {
  // Both canvases get a size and position of their own before the frame runs. If the fitting
  // treated either like a root screen canvas, the frame would overwrite these values.
  SceneObject* nested = makeCanvas("Nested", &canvas->transform());
  nested->rectTransform()->setSizeDelta({300.f, 200.f});
  nested->rectTransform()->setAnchoredPosition({10.f, 20.f});
  SceneObject* world = makeCanvas("World");
  world->getComponent<Canvas>()->setRenderMode(engine::RenderMode::World);
  world->rectTransform()->setSizeDelta({4.f, 3.f});
  world->transform().setPosition({1.f, 2.f, 3.f});
  harness->step();
  EXPECT_EQ(nested->rectTransform()->rect().size(), Vector2(300.f, 200.f));
  EXPECT_EQ(nested->rectTransform()->anchoredPosition(), Vector2(10.f, 20.f));
  EXPECT_FALSE(nested->getComponent<Canvas>()->isRootCanvas());
  // A nested canvas resolves to the outermost one above it, not to itself.
  EXPECT_EQ(nested->getComponent<Canvas>()->rootCanvas(), canvas->getComponent<Canvas>());
  EXPECT_EQ(world->rectTransform()->rect().size(), Vector2(4.f, 3.f));
  EXPECT_EQ(world->transform().position(), engine::Vector3(1.f, 2.f, 3.f));
}

}  // namespace
}  // namespace quarnfell_test
