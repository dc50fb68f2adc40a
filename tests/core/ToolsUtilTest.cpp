#include <gtest/gtest.h>

#include "core/ToolsUtil.h"
#include "engine/Text.h"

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
  std::string cut = ToolsUtil::GetSubString("a" + smile + smile, 2);
  EXPECT_EQ(cut, "a..");
  cut = ToolsUtil::GetSubString("a" + smile + smile, 3);
  EXPECT_EQ(cut, "a" + smile + "..");
  // Whatever is cut comes out as valid UTF-8.
  cut = ToolsUtil::GetSubString("ab\xE4\xB8", 1);
  EXPECT_EQ(cut, "a..");
  for (char32_t cp : engine::text::codePoints(ToolsUtil::GetSubString("ab\xFF"
                                                                      "cd",
                                                                      3)))
    EXPECT_NE(cp, 0u);
}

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
  PS burst{true, true, false, 0.5f, 2.0f, 10.0f, 1.0f};
  PS noRate = burst;
  noRate.rateOverTimeMultiplier = 0;
  PS longDuration = burst;
  longDuration.duration = 4;
  PS looping = burst;
  looping.loop = true;
  PS silentLoop = looping;
  silentLoop.emissionEnabled = false;
  PS inactiveLoop = looping;
  inactiveLoop.activeInHierarchy = false;

  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength({burst}), 2.5f);
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength({noRate}), 2.5f);
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength({burst, longDuration}), 4.5f);
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength({burst, looping}), -1.0f);
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength({burst, silentLoop, inactiveLoop}), 2.5f);
  EXPECT_FLOAT_EQ(ToolsUtil::ParticleSystemLength({}), 0.0f);
}

}  // namespace
