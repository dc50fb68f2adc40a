// Small scenes drawn by the software renderer and compared with committed images: world sprites with
// rotation, tint and flips; sliced, filled and tiled images; a masked list under a canvas group; CJK and
// Thai text with a colour tag; a canvas through the camera over an erased target texture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GoldenImage.h"
#include "engine/asset/Font.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace quarnfell_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// A texture with a colour per quadrant and a light frame, so rotation, flips and sampling all show.
std::shared_ptr<engine::Texture2D> quadrants(int size) {
  // Each call builds a new texture, so a test can change the filter mode or erase pixels in one
  // without touching another.
  auto tex = std::make_shared<engine::Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Row 0 is the bottom, so larger y is the top half. With size 8, x 0 to 3 is left and 4 to 7
      // is right.
      const bool right = x >= size / 2, top = y >= size / 2;
      Color32 c = right ? (top ? Color32(240, 200, 40, 255) : Color32(40, 160, 240, 255))
                        : (top ? Color32(220, 60, 60, 255) : Color32(60, 200, 90, 255));
      // The frame is one texel wide and overwrites the quadrant colour, so it has to come after
      // the choice above. At size 8 it leaves 3 x 3 texels of colour per quadrant.
      if (x == 0 || y == 0 || x == size - 1 || y == size - 1) c = Color32(250, 250, 250, 255);
      tex->setPixel32(x, y, c);
    }
  return tex;
}

// A 12 x 12 panel: a 3 px dark border around a light middle.
std::shared_ptr<engine::Sprite> panel() {
  auto tex = std::make_shared<engine::Texture2D>(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // Columns and rows 3 to 8 stay light, which makes a 6 x 6 middle.
      const bool border = x < 3 || y < 3 || x >= 9 || y >= 9;
      tex->setPixel32(x, y, border ? Color32(30, 40, 90, 255) : Color32(200, 220, 250, 255));
    }
  // The four insets of 3 match the painted border. Change one and the other must follow, or
  // slicing would cut through the border or the middle.
  return engine::Sprite::create(tex, engine::Rect(0.f, 0.f, 12.f, 12.f), {0.5f, 0.5f}, 100.f,
                                {3.f, 3.f, 3.f, 3.f});
}

// Fixture shared by the scenes. A test calls start() first, builds its objects with the helpers,
// and calls frame() last; harness is null until start() has run, and frame() dereferences it.
class RenderGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
  }
  void TearDown() override { harness.reset(); }

  void start(int width, int height) {
    engine::testing::HarnessOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    harness = std::make_unique<engine::testing::EngineHarness>(options);
  }
  // An orthographic camera at z = -10 showing `height` pixels of 100-per-unit sprites.
  engine::Camera* camera(float height, Color background = {0.1f, 0.12f, 0.2f, 1.f}) {
    SceneObject* o = SceneObject::create("Camera");
    o->transform().setPosition({0.f, 0.f, -10.f});
    auto* cam = o->addComponent<engine::Camera>();
    // The orthographic size is half the visible height in world units. For 96 pixels it is 0.48,
    // so 0.96 units are visible, and on a screen 96 high one sprite pixel covers one screen pixel.
    cam->orthographicSize = height / 200.f;
    cam->backgroundColor = background;
    return cam;
  }
  // The sprites in a scene all sit at z = 0, so the sorting order is what decides which one covers
  // another.
  SceneObject* sprite(const std::string& name, std::shared_ptr<engine::Texture2D> tex, Vector3 at,
                      int order) {
    SceneObject* o = SceneObject::create(name);
    o->transform().setPosition(at);
    auto* r = o->addComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite::whole(std::move(tex));
    r->setSortingOrder(order);
    return o;
  }
  SceneObject* overlay() {
    SceneObject* o = SceneObject::create("Canvas", nullptr, true);
    o->addComponent<engine::Canvas>();
    return o;
  }
  // The parent must not be null, since its transform is taken by reference. Anchors and pivot keep
  // their defaults; only size and offset are set.
  SceneObject* rect(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size) {
    SceneObject* o = SceneObject::create(name, &parent->transform(), true);
    o->rectTransform()->setSizeDelta(size);
    o->rectTransform()->setAnchoredPosition(at);
    return o;
  }
  engine::Image* image(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size,
                       std::shared_ptr<engine::Sprite> s = nullptr, Color color = Color::white()) {
    auto* img = rect(name, parent, at, size)->addComponent<engine::Image>();
    img->setSprite(std::move(s));
    img->setColor(color);
    return img;
  }
  // Steps the engine once before drawing, so whatever the scene needs must be set before this
  // call.
  engine::render::Frame frame() {
    harness->step();
    return harness->renderFrame();
  }

  std::unique_ptr<engine::testing::EngineHarness> harness;
};

TEST_F(RenderGoldenTest, SpritesWithRotationTintAndFlips) {
  start(128, 96);
  camera(96.f);
  auto tex = quadrants(32);
  // At 100 pixels per unit this is 40 pixels left of the view's centre and 15 above it.
  sprite("Plain", tex, {-0.4f, 0.15f, 0.f}, 0);
  SceneObject* turned = sprite("Turned", tex, {0.f, 0.f, 0.f}, 1);
  turned->transform().setLocalEulerAngles({0.f, 0.f, 30.f});
  turned->transform().setLocalScale({1.5f, 1.5f, 1.f});
  SceneObject* tinted = sprite("Tinted", tex, {0.35f, -0.15f, 0.f}, 2);
  auto* r = tinted->getComponent<engine::SpriteRenderer>();
  // The alpha of 0.6 also tests blending, because the orders below this one are already drawn
  // where they overlap.
  r->color = Color(1.f, 0.4f, 0.4f, 0.6f);
  r->flipX = true;
  // Point sampling keeps texel edges hard when scaled up.
  auto pointTex = quadrants(8);
  // The filter mode belongs to the texture, so this sprite has its own; set on tex, it would
  // change the other three sprites as well. At scale 3 each texel becomes a 3 x 3 block.
  pointTex->setFilterMode(engine::FilterMode::Point);
  SceneObject* blocky = sprite("Blocky", pointTex, {0.45f, 0.3f, 0.f}, 3);
  blocky->transform().setLocalScale({3.f, 3.f, 1.f});
  EXPECT_TRUE(matchesGolden(frame(), "sprites"));
}

TEST_F(RenderGoldenTest, SlicedFilledAndTiledImages) {
  start(160, 120);
  SceneObject* canvas = overlay();
  image("Simple", canvas, {-60.f, 38.f}, {30.f, 30.f}, panel());
  // Same panel as above, but Sliced keeps the border from stretching with the 80 x 36 rectangle.
  image("Sliced", canvas, {5.f, 38.f}, {80.f, 36.f}, panel())->setType(engine::ImageType::Sliced);
  auto* radial = image("Radial", canvas, {62.f, 38.f}, {32.f, 32.f}, nullptr, Color(0.9f, 0.5f, 0.1f, 1.f));
  radial->setType(engine::ImageType::Filled);
  radial->setFillAmount(0.65f);
  auto* bar = image("Bar", canvas, {-30.f, -8.f}, {90.f, 14.f}, engine::Sprite::whole(quadrants(16)));
  bar->setType(engine::ImageType::Filled);
  bar->setFillMethod(engine::FillMethod::Horizontal);
  // Four tenths of the 90 width is 36.
  bar->setFillAmount(0.4f);
  // Neither side is a multiple of 16: at one unit per texel it takes 9.375 tiles across and 1.75
  // down, so cut tiles are covered too.
  auto* tiles = image("Tiles", canvas, {0.f, -42.f}, {150.f, 28.f}, engine::Sprite::whole(quadrants(16)));
  tiles->setType(engine::ImageType::Tiled);
  auto* corner = image("Corner", canvas, {55.f, -8.f}, {30.f, 30.f}, nullptr, Color(0.3f, 0.8f, 0.5f, 1.f));
  corner->setType(engine::ImageType::Filled);
  corner->setFillMethod(engine::FillMethod::Radial90);
  // Half of a quarter turn is a sweep of 45 degrees.
  corner->setFillAmount(0.5f);
  EXPECT_TRUE(matchesGolden(frame(), "images"));
}

TEST_F(RenderGoldenTest, MaskedListUnderACanvasGroup) {
  start(120, 120);
  SceneObject* canvas = overlay();
  image("Back", canvas, {}, {120.f, 120.f}, nullptr, Color(0.15f, 0.15f, 0.15f, 1.f));
  engine::Image* view =
      image("View", canvas, {0.f, 0.f}, {80.f, 70.f}, nullptr, Color(0.3f, 0.3f, 0.4f, 1.f));
  view->sceneObject().addComponent<engine::Mask>();
  // The list has no height of its own; rows are placed by their offsets and may extend beyond it.
  SceneObject* list = rect("List", &view->sceneObject(), {0.f, 12.f}, {80.f, 0.f});
  for (int i = 0; i < 5; ++i) {
    const float shade = 0.4f + 0.12f * static_cast<float>(i);
    // With centred anchors, the list's offset of 12 puts row centres at 42, 18, -6, -30 and -54,
    // against a mask reaching from -35 to 35. The first and fourth rows are cut, the last is
    // wholly hidden. Each row also runs 15 past the right edge. Creation order matters, as the
    // third row is fetched by index below.
    image("Row" + std::to_string(i), list, {10.f, 30.f - 24.f * static_cast<float>(i)}, {90.f, 20.f}, nullptr,
          Color(shade, 0.6f, 1.f - shade, 1.f));
  }
  // The group fades the third row; the list's rows past the mask's edges are cut off.
  list->transform().children()[2]->sceneObject().addComponent<engine::CanvasGroup>()->setAlpha(0.35f);
  EXPECT_TRUE(matchesGolden(frame(), "masked-list"));
}

TEST_F(RenderGoldenTest, CjkAndThaiTextWithAColourTag) {
  start(200, 90);
  SceneObject* canvas = overlay();
  image("Back", canvas, {}, {200.f, 90.f}, nullptr, Color(0.95f, 0.95f, 0.9f, 1.f));
  auto font = std::make_shared<engine::Font>("Fonts/Alibaba");
  // The glyphs come from font files on the host, so the result depends on these being installed.
  font->ttf = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  auto thai = std::make_shared<engine::Font>("Fonts/NotoSerifThai-Bold");
  thai->ttf = "/usr/share/fonts/opentype/tlwg/Loma-Bold.otf";
  auto* cjk = rect("Cjk", canvas, {0.f, 22.f}, {190.f, 40.f})->addComponent<engine::Text>();
  cjk->setFont(font);
  cjk->setFontSize(22);
  cjk->setColor(Color(0.1f, 0.1f, 0.2f, 1.f));
  cjk->setAlignment(engine::TextAnchor::MiddleCenter);
  // The tag recolours only x100; the text on both sides keeps the component's dark colour.
  cjk->setText("金币 <color=#d02020>x100</color> 关卡");
  auto* th = rect("Thai", canvas, {0.f, -22.f}, {190.f, 40.f})->addComponent<engine::Text>();
  th->setFont(thai);
  th->setFontSize(22);
  th->setColor(Color(0.1f, 0.3f, 0.1f, 1.f));
  th->setAlignment(engine::TextAnchor::MiddleCenter);
  // The second syllable stacks a vowel sign and a tone mark over one consonant, which tests mark
  // placement.
  th->setText("ด่านที่ 12 สำเร็จ");
  EXPECT_TRUE(matchesGolden(frame(), "text", 24));
}

TEST_F(RenderGoldenTest, CanvasThroughTheCameraOverAnErasedTarget) {
  start(120, 160);
  engine::Camera* cam = camera(160.f);
  // The target: a 100 x 100 texture with a hole erased through its pixels, as the battle's cells do.
  auto target = quadrants(100);
  // Pixels are written directly here, row by row from y = 0, so the texture has to be told
  // afterwards which area changed.
  auto pixels = target->pixelData();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if ((x - 60) * (x - 60) + (y - 40) * (y - 40) < 18 * 18) pixels[static_cast<size_t>(y) * 100 + x] = {};
  // The hole is centred on (60, 40) and the test is strictly less than 18, so it spans x 43 to 77
  // and y 23 to 57. This rectangle covers 42 to 77 and 22 to 57; moving or growing the hole means
  // changing it too.
  target->markDirty(engine::RectInt(42, 22, 36, 36));
  sprite("Target", target, {0.f, 0.1f, 0.f}, 0);
  SceneObject* ui = SceneObject::create("UiCanvas", nullptr, true);
  auto* canvas = ui->addComponent<engine::Canvas>();
  canvas->setRenderMode(engine::RenderMode::Camera);
  canvas->setWorldCamera(cam);
  // The camera is at z = -10, so the canvas plane lies at z = -5, between it and the target at z =
  // 0.
  canvas->setPlaneDistance(5.f);
  image("Button", ui, {0.f, -60.f}, {80.f, 24.f}, panel())->setType(engine::ImageType::Sliced);
  auto* bar = rect("Progress", ui, {0.f, 68.f}, {100.f, 10.f})->addComponent<engine::RawImage>();
  bar->setTexture(quadrants(16));
  // Samples only the lower half of the texture, the green and blue quadrants, so the light frame
  // is absent along the bar's top edge.
  bar->setUvRect(engine::Rect(0.f, 0.f, 1.f, 0.5f));
  EXPECT_TRUE(matchesGolden(frame(), "canvas-over-target"));
}

}  // namespace
}  // namespace quarnfell_test
