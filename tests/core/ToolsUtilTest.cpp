/*
 * Checks the text and particle helpers of ToolsUtil: cutting a string to a display width, finding
 * its first digit, and working out how long a particle effect plays. The text tests are tables of
 * inputs and expected results that need no engine. Particle length is tested twice, first on plain
 * timing structs and then on real scene objects, where the systems must be gathered from a
 * hierarchy. Both forms share the same results: the longest time of the systems that count, -1 if
 * one of them loops, and 0 if there are none.
 */
#include <gtest/gtest.h>

#include "core/ToolsUtil.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/text/Utf16.h"

namespace {

TEST(ToolsUtil, GetSubStringCutsByDisplayWidth) {
  struct Case {
    std::string text;
    int length;
    std::string expected;
  };
  const Case cases[] = {
      {"abcdefgh", 6, "abcdef.."},
      {"中文名字", 6, "中文名.."},
      {"abcdef", 6, "abcdef"},  // exactly as wide: unchanged
      {"中文名", 6, "中文名"},
      {"ab中", 3, "ab.."},  // the ideograph would cross the limit
      {"", 10, ""},
      {"Tom\"\\中文名字很长", 10, "Tom\"\\中文.."},
  };
  for (const auto& c : cases) EXPECT_EQ(ToolsUtil::GetSubString(c.text, c.length), c.expected) << c.text;
}

TEST(ToolsUtil, GetSubStringNeverSplitsACodePoint) {
  const std::string smile = "\xF0\x9F\x98\x80";
  // The emoji is two columns wide, so after the a it would reach 3 and is left out whole at limit
  // 2, but fits at limit 3.
  std::string cut = ToolsUtil::GetSubString("a" + smile + smile, 2);
  EXPECT_EQ(cut, "a..");
  cut = ToolsUtil::GetSubString("a" + smile + smile, 3);
  EXPECT_EQ(cut, "a" + smile + "..");
  // Whatever is cut comes out as valid UTF-8.
  cut = ToolsUtil::GetSubString("ab\xE4\xB8", 1);
  EXPECT_EQ(cut, "a..");
  // The literal is in two pieces because a hex escape takes in all hex digits that follow, and c
  // and d are hex digits.
  for (char32_t cp : engine::text::codePoints(ToolsUtil::GetSubString("ab\xFF"
                                                                      "cd",
                                                                      3)))
    EXPECT_NE(cp, 0u);
}

// The index counts UTF-16 units, so an emoji before the digit moves it to 2. Digits of other
// scripts count too, such as the Arabic-Indic and full-width ones here. Without a digit the result
// is 0, the same as for a digit in first place, so callers cannot tell the two apart.
TEST(ToolsUtil, IndexOfFirstDigit) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {{"$1.99", 1},
                        {"12", 0},
                        {"abc", 0},
                        {"", 0},
                        {"US$ 4", 4},
                        {"€\u0663", 1},
                        {"\xF0\x9F\x98\x80"
                         "5",
                         2},
                        {"HK$\uFF15", 3}};
  for (const auto& c : cases) EXPECT_EQ(ToolsUtil::GetIndexInStringFirstNumble(c.text), c.expected) << c.text;
}

TEST(ToolsUtil, ParticleSystemLength) {
  using PS = ToolsUtil::ParticleSystemTiming;
  // A system lasts its delay plus the greater of its duration and particle lifetime: 0.5 + 2 = 2.5
  // here, and 0.5 + 4 = 4.5 once the duration is 4.
  PS burst{true, true, false, 0.5f, 2.0f, 10.0f, 1.0f};
  PS noRate = burst;
  noRate.rateOverTimeMultiplier = 0;
  PS longDuration = burst;
  longDuration.duration = 4;
  PS looping = burst;
  looping.loop = true;
  // Copied after loop was set, so these two variants differ from a counting loop by one flag each.
  PS silentLoop = looping;
  silentLoop.emissionEnabled = false;
  PS inactiveLoop = looping;
  inactiveLoop.activeInHierarchy = false;

  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength({burst}), 2.5f);
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength({noRate}), 2.5f);
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength({burst, longDuration}), 4.5f);
  // One endless system makes the whole set endless, whatever the others last.
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength({burst, looping}), -1.0f);
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength({burst, silentLoop, inactiveLoop}), 2.5f);
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength(std::vector<PS>{}), 0.0f);
}

}  // namespace

namespace {

class ParticleLengthOfEffect : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  // Delay 0.5, rate 10, duration 1, lifetime 2: plays 2.5 s.
  engine::ParticleSystem* System(engine::SceneObject* parent, const char* name) {
    // Without a parent the object becomes a root of its own.
    auto* o = engine::SceneObject::create(name, parent ? &parent->transform() : nullptr);
    auto* ps = o->addComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.startDelayMultiplier = 0.5f;
    ps->emission.rateOverTimeMultiplier = 10.f;
    ps->main.duration = 1.f;
    ps->main.startLifetimeMultiplier = 2.f;
    return ps;
  }
  engine::testing::EngineHarness harness;
};

TEST_F(ParticleLengthOfEffect, GathersTheRootAndItsDescendants) {
  auto* root = engine::SceneObject::create("fx");
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength(root->transform()), 0.f);  // no systems at all

  auto* child = System(root, "spark");
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength(root->transform()), 2.5f);
  // Hangs two levels below the root, so the next checks fail if only direct children are searched.
  auto* grandchild = System(&child->sceneObject(), "tail");
  grandchild->main.duration = 4.f;
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength(root->transform()), 4.5f);
  // The subtree of the child only.
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength(child->transform()), 4.5f);
  // Back to 2.5 s, or the 4.5 s of this system would hide the results expected below.
  grandchild->main.duration = 1.f;

  auto* loop = System(root, "loop");
  loop->main.loop = true;
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength(root->transform()), -1.f);
  loop->emission.enabled = false;  // a silent loop does not count
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength(root->transform()), 2.5f);
  // Emission is switched on again so that inactivity alone explains the next result.
  loop->emission.enabled = true;
  loop->sceneObject().setActive(false);  // nor does an inactive one
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength(root->transform()), 2.5f);
}

}  // namespace
