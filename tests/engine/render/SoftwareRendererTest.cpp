// The renderer's rules, probed pixel by pixel on tiny screens: blending, sort order, camera depth and
// culling, masks, groups, threads, the CPU copy of a texture, and rich-text tags.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace quarnfell_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::SceneObject;

// The pixels are written straight into the CPU array and nothing is called to publish them, so the
// sprite tests already rely on the renderer reading that array.
std::shared_ptr<engine::Texture2D> solid(Color32 c, int size = 4) {
  auto tex = std::make_shared<engine::Texture2D>(size, size);
  for (auto& p : tex->pixelData()) p = c;
  return tex;
}

class SoftwareRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log goes back to its test state before the engine is built, so messages from building it
    // are not wiped.
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    engine::testing::HarnessOptions options;
    options.screenWidth = 20;
    options.screenHeight = 20;
    harness = std::make_unique<engine::testing::EngineHarness>(options);
  }
  void TearDown() override { harness.reset(); }

  // Shows 0.2 x 0.2 world units, so a 20-pixel sprite at 100 pixels per unit fills the screen.
  engine::Camera* camera(Color background, float depth = 0.f, const std::string& name = "Camera") {
    SceneObject* o = SceneObject::create(name);
    o->transform().setPosition({0.f, 0.f, -10.f});
    auto* cam = o->addComponent<engine::Camera>();
    // This is half the visible height: 2 x 0.1 = 0.2 units over 20 pixels, and the square screen
    // makes the width the same.
    cam->orthographicSize = 0.1f;
    cam->backgroundColor = background;
    cam->depth = depth;
    return cam;
  }
  engine::SpriteRenderer* sprite(Color32 c, int order, int layer = 0) {
    SceneObject* o = SceneObject::create("Sprite");
    o->layer = layer;
    auto* r = o->addComponent<engine::SpriteRenderer>();
    // The centred pivot puts the object's position at the middle of the sprite, so moving the
    // object by 0.05 units moves the picture by 5 pixels.
    r->sprite = engine::Sprite::create(solid(c, 20), engine::Rect(0.f, 0.f, 20.f, 20.f), {0.5f, 0.5f});
    r->setSortingOrder(order);
    return r;
  }
  SceneObject* canvas() {
    SceneObject* o = SceneObject::create("Canvas", nullptr, true);
    o->addComponent<engine::Canvas>();
    return o;
  }
  // The default size covers the whole screen. Siblings are drawn in creation order, so a later
  // image lies over an earlier one.
  engine::Image* image(SceneObject* parent, Color color, engine::Vector2 size = {20.f, 20.f},
                       engine::Vector2 at = {}) {
    // The last argument asks for a RectTransform, which the next two lines use without a null
    // check.
    SceneObject* o = SceneObject::create("Image", &parent->transform(), true);
    o->rectTransform()->setSizeDelta(size);
    o->rectTransform()->setAnchoredPosition(at);
    auto* img = o->addComponent<engine::Image>();
    img->setColor(color);
    return img;
  }
  // Each call steps the engine by one frame before drawing, so a change made between two calls
  // shows in the second. The renderer is built anew each time, so nothing kept inside one carries
  // over to the next picture.
  engine::render::Frame render(int threads = 1) {
    harness->step();
    engine::render::SoftwareRenderer renderer(threads);
    engine::render::Frame frame;
    renderer.render(harness->engine().sceneTree(), frame);
    return frame;
  }

  std::unique_ptr<engine::testing::EngineHarness> harness;
};

// One step of tolerance per channel absorbs rounding: half of 255 is 127.5, which may land on 127
// or 128.
void ExpectNear(Color32 actual, Color32 expected, int tolerance = 1) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST_F(SoftwareRendererTest, HalfAlphaBlendsSourceOverAndTheScreenStaysOpaque) {
  SceneObject* c = canvas();
  image(c, Color(0.f, 0.f, 1.f, 1.f));
  // Red gives 0.5 x 255 and the blue below keeps (1 - 0.5) x 255, about 128 and 127. The screen's
  // alpha stays 255 although the source's is half.
  image(c, Color(1.f, 0.f, 0.f, 0.5f));
  ExpectNear(render().at(10, 10), Color32(128, 0, 127, 255));
}

TEST_F(SoftwareRendererTest, SortingOrderBeatsCreationOrderAndCulledLayersAreSkipped) {
  camera(Color(0.f, 0.f, 0.f, 1.f));
  // Green is created first but has the higher order, 5 against 1, so it must be drawn last and
  // cover red. Drawing in creation order would leave red on top.
  sprite(Color32(0, 255, 0, 255), 5);
  sprite(Color32(255, 0, 0, 255), 1);
  ExpectNear(render().at(10, 10), Color32(0, 255, 0, 255));

  auto* cam = SceneObject::find("Camera")->getComponent<engine::Camera>();
  // Clearing bit 0 removes layer 0, where sprite() puts its objects by default, so both sprites
  // vanish and the black background remains.
  cam->cullingMask = ~(1 << 0);
  ExpectNear(render().at(10, 10), Color32(0, 0, 0, 255));
}

TEST_F(SoftwareRendererTest, ALayersCullDistanceHidesTheDrawablesBeyondIt) {
  engine::Camera* cam = camera(Color(0.f, 0.f, 0.f, 1.f));
  // 0.1 in front of the sprite's centre and 0.05 to its side: 0.1 along the view, 0.112 from the camera.
  cam->transform().setPosition({0.f, 0.f, -0.1f});
  engine::SpriteRenderer* onLayer8 = sprite(Color32(0, 255, 0, 255), 0, 8);
  onLayer8->transform().setPosition({0.05f, 0.f, 0.f});
  struct Case {
    int layer;  // the layer given a distance
    float distance;
    bool spherical;
    bool drawn;
  };
  // The limit 0.105 lies between the two measures of the same sprite, 0.1 along the view and about
  // 0.112 from the camera, so it draws in one mode and culls in the other. The limit 0.12 is
  // beyond both and 0.09 is short of both.
  const Case cases[] = {
      {8, 0.f, true, true},      // no distance of its own
      {8, 0.105f, false, true},  // along the view, within
      {8, 0.105f, true, false},  // from the camera, beyond
      {8, 0.12f, true, true},   {8, 0.09f, false, false},
      {9, 0.09f, false, true},  // another layer's distance
  };
  for (const Case& c : cases) {
    // The whole table is cleared first, otherwise a limit set for layer 8 would still apply when
    // layer 9 is tried. An entry of 0 sets no limit.
    cam->layerCullDistances = {};
    cam->layerCullDistances[static_cast<size_t>(c.layer)] = c.distance;
    cam->layerCullSpherical = c.spherical;
    const Color32 expected = c.drawn ? Color32(0, 255, 0, 255) : Color32(0, 0, 0, 255);
    SCOPED_TRACE(::testing::Message() << "layer " << c.layer << " at " << c.distance
                                      << (c.spherical ? " from the camera" : " along the view"));
    // The sprite's centre is 0.05 units right of the view's centre, which is 5 pixels, so column
    // 15 is its middle.
    ExpectNear(render().at(15, 10), expected);
  }
}

TEST_F(SoftwareRendererTest, ADeeperCameraDrawsLaterOverTheFirst) {
  // The camera with depth 1 is created first, so creation order would give red. Sorted by depth it
  // comes last, and its green background covers what the other camera drew.
  camera(Color(0.f, 1.f, 0.f, 1.f), 1.f, "Late");
  camera(Color(1.f, 0.f, 0.f, 1.f), 0.f, "Early");
  ExpectNear(render().at(3, 3), Color32(0, 255, 0, 255));
}

TEST_F(SoftwareRendererTest, MasksClipTheirSubtreeAndMayHideTheirOwnGraphic) {
  SceneObject* c = canvas();
  // The mask is 10 x 10 and centred, so it covers rows 5 to 14 counted from the top of the screen.
  engine::Image* view = image(c, Color(0.f, 0.f, 1.f, 1.f), {10.f, 10.f});
  auto* mask = view->sceneObject().addComponent<engine::Mask>();
  // Positive y moves up: the child, 10 high and raised by 5, covers rows 0 to 9. Row 7 is then in
  // both, row 2 in the child alone and row 13 in the mask alone.
  image(&view->sceneObject(), Color(1.f, 0.f, 0.f, 1.f), {20.f, 10.f}, {0.f, 5.f});
  engine::render::Frame shown = render();
  ExpectNear(shown.at(10, 7), Color32(255, 0, 0, 255));   // the child inside the mask
  ExpectNear(shown.at(10, 2), Color32(0, 0, 0, 255));     // the child passes the mask's top edge
  ExpectNear(shown.at(10, 13), Color32(0, 0, 255, 255));  // the mask's own graphic, below the child

  // Hiding the graphic must not switch off the clipping shape: row 13 loses its blue while the
  // child still shows at row 7.
  mask->setShowMaskGraphic(false);
  shown = render();
  ExpectNear(shown.at(10, 13), Color32(0, 0, 0, 255));
  ExpectNear(shown.at(10, 7), Color32(255, 0, 0, 255));
}

// White over black makes the pixel value equal to the effective alpha: 0.5 x 0.5 x 255 is about
// 64, and with the parent ignored 0.5 x 255 is about 128.
TEST_F(SoftwareRendererTest, GroupAlphasMultiplyUnlessAGroupIgnoresItsParents) {
  SceneObject* c = canvas();
  c->addComponent<engine::CanvasGroup>()->setAlpha(0.5f);
  engine::Image* inner = image(c, Color(1.f, 1.f, 1.f, 1.f));
  auto* group = inner->sceneObject().addComponent<engine::CanvasGroup>();
  group->setAlpha(0.5f);
  ExpectNear(render().at(10, 10), Color32(64, 64, 64, 255));
  group->setIgnoreParentGroups(true);
  ExpectNear(render().at(10, 10), Color32(128, 128, 128, 255));
  group->setAlpha(0.f);
  ExpectNear(render().at(10, 10), Color32(0, 0, 0, 255));
}

TEST_F(SoftwareRendererTest, WritesThroughTheCpuCopyShowWithoutAnApply) {
  camera(Color(0.f, 0.f, 0.f, 1.f));
  auto* r = sprite(Color32(255, 255, 255, 255), 0);
  ExpectNear(render().at(10, 10), Color32(255, 255, 255, 255));
  // The loop writes into the texture the sprite already holds. Its new pixels have zero alpha, so
  // the black background shows through if the second picture uses them.
  for (auto& p : r->sprite->texture()->pixelData()) p = Color32(0, 0, 0, 0);
  ExpectNear(render().at(10, 10), Color32(0, 0, 0, 255));
}

TEST_F(SoftwareRendererTest, TheThreadCountDoesNotChangeThePicture) {
  camera(Color(0.1f, 0.2f, 0.3f, 1.f));
  auto* r = sprite(Color32(200, 100, 50, 180), 0);
  // Turning the sprite and shrinking it to 14 pixels a side gives slanted edges, and its partial
  // alpha needs blending, so the threads have more than flat fills to agree on.
  r->transform().setLocalEulerAngles({0.f, 0.f, 33.f});
  r->transform().setLocalScale({0.7f, 0.7f, 1.f});
  const engine::render::Frame one = render(1);
  const engine::render::Frame many = render(4);
  // The two pictures come from different frames, but nothing in the scene moves between them, so
  // they are compared exactly, without tolerance.
  EXPECT_EQ(one.pixels, many.pixels);
}

TEST_F(SoftwareRendererTest, RichTextTagsAreAppliedNeverPrinted) {
  SceneObject* c = canvas();
  SceneObject* o = SceneObject::create("Label", &c->transform(), true);
  o->rectTransform()->setSizeDelta({20.f, 20.f});
  auto* label = o->addComponent<engine::Text>();
  label->setFontSize(12);
  label->setColor(Color(1.f, 0.f, 0.f, 1.f));
  label->setText("Ab");
  const engine::render::Frame plain = render();
  // The label itself turns green while the tag asks for red. The pictures match only if the tag
  // overrides the label's colour and its characters take up no space; an ignored tag would give
  // green glyphs.
  label->setColor(Color(0.f, 1.f, 0.f, 1.f));
  label->setText("<color=#ff0000>Ab</color>");
  const engine::render::Frame tagged = render();
  EXPECT_EQ(plain.pixels, tagged.pixels);
  // Two blank pictures would also be equal, so at least one clearly red pixel is required.
  bool drawn = false;
  for (Color32 p : plain.pixels) drawn = drawn || p.r > 100;
  EXPECT_TRUE(drawn) << "no text drawn: are the font packages installed?";
}

TEST(TagColorTest, ParsesHexAndNamesAndRefusesTheRest) {
  struct Case {
    const char* value;
    std::optional<Color> expected;
  };
  // Accepted are three, six or eight hex digits, with the last two of eight as alpha (80 is 128 of
  // 255), as well as quoted values and known names. Five digits, a non-hex digit or an unknown
  // name give no colour.
  const Case cases[] = {
      {"#ff0000", Color(1.f, 0.f, 0.f, 1.f)},
      {"#00ff0080", Color(0.f, 1.f, 0.f, 128.f / 255.f)},
      {"#fff", Color(1.f, 1.f, 1.f, 1.f)},
      {"\"#000000\"", Color(0.f, 0.f, 0.f, 1.f)},
      {"red", Color(1.f, 0.f, 0.f, 1.f)},
      {"#12345", std::nullopt},
      {"#gg0000", std::nullopt},
      {"purple-ish", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    auto got = engine::render::parseTagColor(c.value);
    // A mismatch ends the test here, so the expected colour is read below only when it exists.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.value;
    if (got) {
      EXPECT_FLOAT_EQ(got->r, c.expected->r) << c.value;
      EXPECT_FLOAT_EQ(got->g, c.expected->g) << c.value;
      EXPECT_FLOAT_EQ(got->a, c.expected->a) << c.value;
    }
  }
}

}  // namespace
}  // namespace quarnfell_test
