// Which materials draw grey or filled, and how a fill cuts the quads it is given.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/asset/Material.h"
#include "engine/asset/Shader.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialLook.h"

namespace {

using engine::Material;
using engine::PropertyBlock;
using engine::Shader;
using engine::render::MaterialLook;
using engine::render::materialLook;

TEST(MaterialLookTest, ShaderNamesAndValuesPickTheEffect) {
  engine::Log::setConsoleOutput(false);
  struct Case {
    const char* shader;
    float materialAngle;  // NaN: not set
    float blockAngle;     // NaN: not set
    bool grey;
    float angle;  // -1: none
  };
  // NaN marks a value that is not set, because zero and negative angles are inputs under test
  // here. It has to be tested with isnan, as NaN compares unequal even to itself.
  const float unset = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"Sprites/Default", unset, unset, false, -1.f},
      {"UI/UIGrey", unset, unset, true, -1.f},
      {"Custom/SpriteGray", unset, unset, true, -1.f},
      {"Sprites/Default", 120.f, unset, false, 120.f},
      {"Sprites/Default", 120.f, 30.f, false, 30.f},    // the renderer's own value first
      {"Sprites/Default", unset, 500.f, false, 360.f},  // clamped
      {"Sprites/Default", unset, -5.f, false, 0.f},
      {"Custom/GradientRamp", 45.f, unset, false, -1.f},  // a gradient's angle, not a fill
  };
  for (const Case& c : cases) {
    Material m(Shader::find(c.shader));
    if (!std::isnan(c.materialAngle)) m.setFloat("_Angle", c.materialAngle);
    PropertyBlock block;
    if (!std::isnan(c.blockAngle)) block.setFloat("_Angle", c.blockAngle);
    // The block is passed even when it holds nothing, so the material's value must still come
    // through an empty one.
    const MaterialLook look = materialLook(&m, &block);
    EXPECT_EQ(look.grey, c.grey) << c.shader;
    // Only -1 in the table means no fill. An angle of -5 is clamped to 0, which is still a fill,
    // just an empty one.
    if (c.angle < 0.f) {
      EXPECT_FALSE(look.angleDegrees) << c.shader;
    } else {
      // Has to stop the test, since the next line reads the optional.
      ASSERT_TRUE(look.angleDegrees) << c.shader;
      EXPECT_FLOAT_EQ(*look.angleDegrees, c.angle) << c.shader << " " << c.blockAngle;
    }
  }
  PropertyBlock bad;
  bad.setFloat("_ProgressValue", std::numeric_limits<float>::quiet_NaN());
  // A null material is allowed; the block alone decides.
  const MaterialLook look = materialLook(nullptr, &bad);
  ASSERT_TRUE(look.progress);
  EXPECT_EQ(*look.progress, 0.f) << "a NaN fills nothing rather than poisoning the quad";
}

TEST(MaterialLookTest, ProgressCutsQuadsAndTheirTextureAlike) {
  using engine::Rect;
  using engine::render::Quad;
  // Two quads side by side over (0, 0, 4, 1), the second with a flipped uv.
  Quad left, right;
  // Each quad shows half of the texture. The second runs backwards from u = 1 to 0.5, so a cut has
  // to shorten a negative width too.
  left.local = Rect(0.f, 0.f, 2.f, 1.f);
  left.uv = Rect(0.f, 0.f, 0.5f, 1.f);
  right.local = Rect(2.f, 0.f, 2.f, 1.f);
  right.uv = Rect(1.f, 0.f, -0.5f, 1.f);
  struct Case {
    float progress;
    size_t quads;
    float lastWidth, lastUvWidth;
  };
  // The cut falls at progress * 4. For 0.25 that is x = 1: the left quad keeps half its width and
  // half its uv (0.25), and the right one is dropped. For 0.75 it is x = 3: the left stays whole
  // and the right keeps 1 of 2, with uv width -0.25.
  for (const Case c : {Case{0.25f, 1, 1.f, 0.25f}, Case{0.75f, 2, 1.f, -0.25f}, Case{1.f, 2, 2.f, -0.5f},
                       Case{0.f, 0, 0.f, 0.f}}) {
    std::vector<Quad> quads{left, right};
    MaterialLook look;
    look.progress = c.progress;
    engine::render::applyLook(look, quads, Rect(0.f, 0.f, 4.f, 1.f));
    ASSERT_EQ(quads.size(), c.quads) << c.progress;
    // Nothing is left at progress 0, and back() on an empty vector is undefined.
    if (quads.empty()) continue;
    EXPECT_FLOAT_EQ(quads.back().local.width, c.lastWidth) << c.progress;
    EXPECT_FLOAT_EQ(quads.back().uv.width, c.lastUvWidth) << c.progress;
    // A single remaining quad is the left one, starting at u = 0; with two, the last is the
    // flipped one, starting at u = 1.
    EXPECT_FLOAT_EQ(quads.back().uv.x, quads.size() == 1 ? 0.f : 1.f) << "the cut keeps the start";
  }
}

}  // namespace
