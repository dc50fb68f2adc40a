// Skeletons, particles, material effects, best-fit text and shaped Thai, drawn by the software renderer
// and compared with committed images, with a few checks of what the images alone would not pin down.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../TempAssets.h"
#include "GoldenImage.h"
#include "engine/asset/Font.h"
#include "engine/asset/Material.h"
#include "engine/asset/Shader.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quarnfell_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// The glyph shapes and mark offsets checked below come from this face, so another font would need
// a new golden.
constexpr const char* kThaiFont = "/usr/share/fonts/opentype/tlwg/Loma-Bold.otf";

// Four coloured quadrants inside a light frame: rotation, flips and cuts all show.
std::shared_ptr<engine::Texture2D> quadrants(int size) {
  // Texture rows count from the bottom, so y >= size / 2 is the upper half: red and yellow above,
  // green and blue below, from left to right. The frame is painted last and replaces the outermost
  // texels of each quadrant.
  auto tex = std::make_shared<engine::Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool right = x >= size / 2, top = y >= size / 2;
      Color32 c = right ? (top ? Color32(240, 200, 40, 255) : Color32(40, 160, 240, 255))
                        : (top ? Color32(220, 60, 60, 255) : Color32(60, 200, 90, 255));
      if (x == 0 || y == 0 || x == size - 1 || y == size - 1) c = Color32(250, 250, 250, 255);
      tex->setPixel32(x, y, c);
    }
  return tex;
}

std::string png(const engine::Texture2D& tex) {
  const std::vector<uint8_t> bytes = tex.encodeToPNG();
  // Built from the byte range, not from a C string, because PNG data holds zero bytes that would
  // end the text early.
  return std::string(bytes.begin(), bytes.end());
}

// Scene-building helpers for the golden tests. start() has to come first, since it makes the
// engine the others work in; the test then adds a camera or an overlay canvas, fills the scene,
// and asks frame() for the picture.
class EffectsGoldenTest : public AssetsFixture {
 protected:
  void start(int width, int height) {
    // Destroys the old engine before the new one is built. Assigning alone would construct the
    // second while the first still lives, and one test calls start() several times.
    harness.reset();
    engine::testing::HarnessOptions options;
    options.assetsRoot = files.root();
    options.screenWidth = width;
    options.screenHeight = height;
    harness = std::make_unique<engine::testing::EngineHarness>(options);
  }
  void camera(float height) {
    SceneObject* o = SceneObject::create("Camera");
    o->transform().setPosition({0.f, 0.f, -10.f});
    auto* cam = o->addComponent<engine::Camera>();
    // The orthographic size is half the visible height in units, so height / 200 gives 100 pixels
    // per unit: 96 pixels become 0.48, half of 0.96 units. Pass the same height as to start(), or
    // the scale changes.
    cam->orthographicSize = height / 200.f;
    cam->backgroundColor = {0.1f, 0.12f, 0.2f, 1.f};
  }
  engine::SpriteRenderer* sprite(const std::string& name, Vector3 at, float scale = 1.f) {
    SceneObject* o = SceneObject::create(name);
    o->transform().setPosition(at);
    o->transform().setLocalScale({scale, scale, 1.f});
    auto* r = o->addComponent<engine::SpriteRenderer>();
    // Each sprite gets a texture of its own, so a material or property block put on one is the
    // only thing that sets it apart from the others.
    r->sprite = engine::Sprite::whole(quadrants(32));
    return r;
  }
  // What hangs under this canvas is drawn without a camera; the tests that use it never call
  // camera(), and place their items in pixels from the middle of the screen.
  SceneObject* overlay() {
    SceneObject* o = SceneObject::create("Canvas", nullptr, true);
    o->addComponent<engine::Canvas>();
    return o;
  }
  engine::Text* text(SceneObject* canvas, const std::string& name, Vector2 at, Vector2 size) {
    SceneObject* o = SceneObject::create(name, &canvas->transform(), true);
    o->rectTransform()->setSizeDelta(size);
    o->rectTransform()->setAnchoredPosition(at);
    return o->addComponent<engine::Text>();
  }
  engine::render::Frame frame() {
    // One frame runs before drawing, so objects made or changed since the last one take part in an
    // update first.
    harness->step();
    return harness->renderFrame();
  }
};

TEST_F(EffectsGoldenTest, SkeletonDrawsItsSlotsInOrderWithTintsAndAnOverride) {
  start(128, 96);
  files.write("Tex/quad.png", png(*quadrants(32)));
  auto star = std::make_shared<engine::Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      star->setPixel32(x, y, (x + y) % 2 ? Color32(250, 250, 250, 255) : Color32(0, 0, 0, 0));
  star->setFilterMode(engine::FilterMode::Point);
  // The first three slots overlap, so their order shows in the picture. The fourth has an empty
  // attachment, and its region is 2 units wide and high: if it were drawn, it would cover the
  // whole view of 1.28 x 0.96 units. Sprites are named by path without the extension, matching the
  // file written above.
  files.write("Fx/rig.skel.json", R"({
    "animations": {"idle": {"duration": 1}},
    "slots": [{"name": "body", "attachment": "body"}, {"name": "arm", "attachment": "arm"},
              {"name": "hat", "attachment": "hat"}, {"name": "hidden", "attachment": ""}],
    "regions": [
      {"slot": "body", "name": "body", "sprite": "Tex/quad", "width": 0.5, "height": 0.5},
      {"slot": "arm", "name": "arm", "sprite": "Tex/quad", "x": 0.3, "y": 0.1, "rotation": 30,
       "width": 0.4, "height": 0.12},
      {"slot": "hat", "name": "hat", "sprite": "Tex/quad", "x": -0.05, "y": 0.3, "width": 0.2, "height": 0.2},
      {"slot": "hidden", "name": "gone", "sprite": "Tex/quad", "width": 2, "height": 2}
    ]})");
  camera(96.f);
  SceneObject* o = SceneObject::create("Rig");
  o->transform().setPosition({-0.1f, -0.05f, 0.f});
  o->addComponent<engine::SkeletonPlayer>()->setSkeletonData(
      engine::Assets::load<engine::SkeletonData>("Fx/rig"));
  auto* player = o->getComponent<engine::SkeletonPlayer>();
  // Stops here when the rig did not load, since the lines below look up slots and use the result
  // unchecked.
  ASSERT_NE(player->skeleton().data(), nullptr);
  // The skeleton's own colour fades every slot, while the arm's colour tints that slot alone; the
  // golden holds both at once.
  player->skeleton().color = Color(1.f, 1.f, 1.f, 0.9f);
  player->skeleton().findSlot("arm")->color = Color(0.5f, 0.5f, 1.f, 1.f);
  player->skeleton().findSlot("hat")->spriteOverride = engine::Sprite::whole(star);
  // A second skeleton behind the first, by its order, and one switched off.
  SceneObject* back = SceneObject::create("Back");
  back->transform().setPosition({0.25f, -0.15f, 0.f});
  auto* behind = back->addComponent<engine::SkeletonPlayer>();
  behind->setSkeletonData(engine::Assets::load<engine::SkeletonData>("Fx/rig"));
  // Created after the first rig, so only the order can put it behind.
  behind->sortingOrder = -1;
  SceneObject* off = SceneObject::create("Off");
  auto* disabled = off->addComponent<engine::SkeletonPlayer>();
  disabled->setSkeletonData(engine::Assets::load<engine::SkeletonData>("Fx/rig"));
  // Shows the huge region on purpose: were the disabled player drawn, it would fill the picture.
  disabled->skeleton().setAttachment("hidden", "gone");
  disabled->setEnabled(false);
  EXPECT_TRUE(matchesGolden(frame(), "skeleton"));
}

TEST_F(EffectsGoldenTest, ParticleBurstAtAFixedTime) {
  start(128, 96);
  camera(96.f);
  SceneObject* o = SceneObject::create("Burst");
  auto* system = o->addComponent<engine::ParticleSystem>();
  o->addComponent<engine::ParticleRenderer>();
  // 300 a second for 0.1 s makes 30 particles. The shortest life is 0.4 s, so at 0.3 s none has
  // died yet, and the longest is 0.8 s, so by 0.1 + 0.8 = 0.9 s all are gone.
  system->main.duration = 0.1f;
  system->main.loop = false;
  system->main.startLifetime = {0.4f, 0.8f};
  system->main.startSpeed = {0.5f, 1.5f};
  system->main.startSize = {0.06f, 0.16f};
  system->main.startColor = Color(1.f, 0.6f, 0.2f, 1.f);
  system->emission.rateOverTime = 300.f;
  system->simulate(0.3f);
  // Every particle emitted in the window is drawn while it lives; the clock counts the same ones.
  EXPECT_EQ(static_cast<int>(system->liveParticles().size()), 30);
  // simulate() leaves the system paused, so the frame that runs before drawing does not move the
  // particles on from 0.3 s.
  EXPECT_TRUE(matchesGolden(frame(), "particles"));
  system->simulate(0.9f);
  EXPECT_TRUE(system->liveParticles().empty());
  // Goes back to a moment with 30 live particles, so that clear() has something to remove.
  system->simulate(0.3f);
  system->clear();
  EXPECT_TRUE(system->liveParticles().empty()) << "cleared particles are gone";
}

TEST_F(EffectsGoldenTest, LiveParticlesMatchTheClocksCount) {
  start(64, 64);
  SceneObject* o = SceneObject::create("Stream");
  auto* system = o->addComponent<engine::ParticleSystem>();
  // A single lifetime instead of a range: with 40 a second living 0.5 s, about 20 are alive once
  // emission has run for half a second.
  system->main.startLifetime = 0.5f;
  system->emission.rateOverTime = 40.f;
  struct Case {
    float delay, at;
  };
  // In turn: just started (about 2), long running, still inside the delay (none), and running
  // after a delay. The same system serves all four, as simulate() starts from the beginning each
  // time.
  for (const Case c : {Case{0.f, 0.05f}, Case{0.f, 2.f}, Case{0.25f, 0.2f}, Case{0.25f, 1.3f}}) {
    system->main.startDelay = c.delay;
    system->simulate(c.at);
    // One particle of slack, because a birth or death that falls right on the sampled time may be
    // counted on one side and not on the other.
    EXPECT_NEAR(static_cast<double>(system->liveParticles().size()), system->particleCount(), 1.0)
        << "delay " << c.delay << " at " << c.at;
  }
}

TEST_F(EffectsGoldenTest, GreyRadialAndProgressMaterials) {
  start(160, 64);
  camera(64.f);
  sprite("Plain", {-0.6f, 0.f, 0.f}, 1.5f);
  auto* grey = sprite("Grey", {-0.2f, 0.f, 0.f}, 1.5f);
  // Grey comes from the shader, so it needs a material of its own. The ring and the bar keep the
  // default material and get their values from a property block on the renderer.
  grey->setSharedMaterial(std::make_shared<engine::Material>(engine::Shader::find("UI/UIGrey")));
  engine::PropertyBlock ring;
  ring.setFloat("_Angle", 250.f);
  sprite("Ring", {0.2f, 0.f, 0.f}, 1.5f)->setPropertyBlock(ring);
  engine::PropertyBlock bar;
  // 0.6 keeps the first 60 percent of the width and cuts the texture with it, so the picture is
  // cropped and not squeezed.
  bar.setFloat("_ProgressValue", 0.6f);
  sprite("Bar", {0.6f, 0.12f, 0.f}, 1.5f)->setPropertyBlock(bar);
  // A gradient's "_Angle" is not a fill: drawn whole.
  auto gradient = std::make_shared<engine::Material>(engine::Shader::find("Custom/GradientRamp"));
  // Read as a fill, 45 would leave only an eighth of the sprite.
  gradient->setFloat("_Angle", 45.f);
  auto* whole = sprite("Gradient", {0.6f, -0.17f, 0.f}, 0.8f);
  whole->setSharedMaterial(gradient);
  EXPECT_TRUE(matchesGolden(frame(), "materials"));
}

TEST_F(EffectsGoldenTest, AGreyMaterialOnAnImage) {
  start(64, 32);
  SceneObject* canvas = overlay();
  SceneObject* o = SceneObject::create("Icon", &canvas->transform(), true);
  o->rectTransform()->setSizeDelta({28.f, 28.f});
  o->rectTransform()->setAnchoredPosition({-16.f, 0.f});
  auto* img = o->addComponent<engine::Image>();
  img->setSprite(engine::Sprite::whole(quadrants(16)));
  img->setMaterial(std::make_shared<engine::Material>(engine::Shader::find("UI/UIGrey")));
  const engine::render::Frame f = frame();
  // The icon spans 2..30 both ways, its middle being at (16, 16), so this pixel lies in the upper
  // left quadrant. That one is red (220, 60, 60), whose channels are equal only after greying.
  const Color32 c = f.at(10, 10);
  EXPECT_EQ(c.r, c.g);
  EXPECT_EQ(c.g, c.b);
  EXPECT_GT(c.r, 40) << "grey keeps the brightness";
}

// Rows with any ink brighter than the black background.
std::pair<int, int> inkRows(const engine::render::Frame& f) {
  // Both stay -1 when nothing was drawn, which the caller checks first. The threshold of 60
  // ignores faint antialiased edges; top keeps the first row found and bottom the last, both
  // inclusive.
  int top = -1, bottom = -1;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      if (f.at(x, y).r > 60) {
        if (top < 0) top = y;
        bottom = y;
      }
  return {top, bottom};
}

TEST_F(EffectsGoldenTest, BestFitTakesTheLargestSizeThatFitsTheRect) {
  struct Case {
    const char* text;
    int min, max;
    bool fitsAtMax;
  };
  const Case cases[] = {
      {"fit", 10, 30, true},                                   // short: the largest size
      {"a line that has to wrap over the box", 8, 40, false},  // long: shrinks until it fits
      {"far too many words for so small a box at any size we allow", 20, 40, false},  // the smallest size
  };
  for (const Case& c : cases) {
    // A new engine for each case, so no text from the previous one is left in the frame.
    start(120, 80);
    SceneObject* canvas = overlay();
    engine::Text* t = text(canvas, "Fit", {0.f, 0.f}, {110.f, 40.f});
    t->setText(c.text);
    // The fixed size starts at the maximum, so a text that comes out smaller was shrunk by best
    // fit.
    t->setFontSize(c.max);
    t->setBestFit(true);
    t->setResizeTextMinSize(c.min);
    t->setResizeTextMaxSize(c.max);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    const auto [top, bottom] = inkRows(frame());
    ASSERT_GE(top, 0) << c.text;
    // The case with a minimum of 20 is left out: its text may overflow even at the smallest size,
    // and only has to be visible.
    if (c.min < 20) {
      // The rect spans rows 20..59; what fits stays inside it, with a pixel for antialiasing.
      EXPECT_GE(top, 19) << c.text;
      EXPECT_LE(bottom, 60) << c.text;
    }
    if (c.fitsAtMax) {
      EXPECT_GT(bottom - top, 15) << "a short text keeps the largest size";
    }
  }
  start(160, 90);
  SceneObject* canvas = overlay();
  // The two rects are 36 high with their middles 44 apart, so they cannot overlap; the plain line
  // shows a fixed size beside the fitted one.
  engine::Text* fitted = text(canvas, "Fitted", {0.f, 22.f}, {150.f, 36.f});
  fitted->setText("Best fit shrinks this line");
  fitted->setBestFit(true);
  fitted->setResizeTextMinSize(8);
  fitted->setResizeTextMaxSize(40);
  engine::Text* plain = text(canvas, "Plain", {0.f, -22.f}, {150.f, 36.f});
  plain->setText("Plain");
  plain->setFontSize(30);
  // Text gets a wider tolerance (24) than the default of 8 used for the other pictures.
  EXPECT_TRUE(matchesGolden(frame(), "best-fit", 24));
}

TEST_F(EffectsGoldenTest, ThaiMarksStackOverTheirBase) {
  // A tone mark over an upper vowel sits higher than one straight over the consonant.
  engine::render::GlyphCache glyphs;
  ASSERT_TRUE(glyphs.available());
  auto font = std::make_shared<engine::Font>("Fonts/NotoSerifThai-Bold");
  font->ttf = kThaiFont;
  // The same consonant and tone mark in both strings; the second puts an upper vowel between them.
  // The tone is therefore the last glyph of each: index 1 here, index 2 below.
  const auto alone = glyphs.shape(font.get(), U"\u0E17\u0E48", 40, false);
  const auto stacked = glyphs.shape(font.get(), U"\u0E17\u0E35\u0E48", 40, false);
  ASSERT_EQ(alone.size(), 2u);
  ASSERT_EQ(stacked.size(), 3u);
  auto inkTop = [](const engine::render::ShapedGlyph& g) {
    // The shaper's offset and the bitmap's own top are added, since a mark may be raised by
    // either: moved up, or swapped for a glyph drawn higher.
    return g.yOffset + static_cast<float>(g.glyph->top);
  };
  EXPECT_GT(inkTop(stacked[2]), inkTop(alone[1]) + 3.f);
  EXPECT_EQ(stacked[1].advance + stacked[2].advance, 0.f) << "marks take no room of their own";

  start(200, 60);
  SceneObject* canvas = overlay();
  auto thai = std::make_shared<engine::Font>("Fonts/NotoSerifThai-Bold");
  thai->ttf = kThaiFont;
  engine::Text* t = text(canvas, "Thai", {0.f, 0.f}, {190.f, 50.f});
  t->setFont(thai);
  t->setFontSize(28);
  t->setAlignment(engine::TextAnchor::MiddleCenter);
  // Covers a tone over an upper vowel, a tone with a vowel that also spreads to the side, a tone
  // above with a vowel below, and a vowel under a consonant that has a tail.
  t->setText("ที่นี่ น้ำ ปู่ ญู");
  EXPECT_TRUE(matchesGolden(frame(), "thai-shaped", 24));
}

}  // namespace
}  // namespace quarnfell_test
