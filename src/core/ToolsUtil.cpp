/*
 * Measures text by walking it one code point at a time, and derives an effect's playing time from
 * the timings of its particle systems.
 */
#include "core/ToolsUtil.h"

#include <algorithm>

#include "engine/text/Characters.h"
#include "engine/text/Utf16.h"

namespace {

int DisplayWidth(char32_t cp) {
  if (cp >= 0x4E00 && cp <= 0x9FA5) return 2;
  return cp >= 0x10000 ? 2 : 1;  // two UTF-16 units, each counted once before
}

}  // namespace

std::string ToolsUtil::GetSubString(std::string_view str, int length) {
  int width = 0;
  for (size_t pos = 0; pos < str.size();) {
    size_t start = pos;
    width += DisplayWidth(engine::text::decodeNext(str, pos));
    // The dots are not counted in length: "ab中" has width 1 + 1 + 2 = 4, so a length of 3 gives
    // "ab..".
    if (width > length) return engine::text::toUtf8(engine::text::codePoints(str.substr(0, start))) + "..";
  }
  return std::string(str);
}

int ToolsUtil::GetIndexInStringFirstNumble(std::string_view str) {
  int index = 0;
  for (size_t pos = 0; pos < str.size();) {
    char32_t cp = engine::text::decodeNext(str, pos);
    if (engine::text::isDecimalDigit(cp)) return index;
    index += cp >= 0x10000 ? 2 : 1;
  }
  return 0;
}

float ToolsUtil::ParticleSystemLength(const std::vector<ParticleSystemTiming>& systems) {
  float longest = 0;
  for (const auto& ps : systems) {
    if (!ps.activeInHierarchy || !ps.emissionEnabled) continue;
    if (ps.loop) return -1;
    // Without emission over time the duration is left out: delay 1, duration 5 and lifetime 2 give
    // 3, against 6 with a positive rate.
    float body = ps.rateOverTimeMultiplier <= 0 ? ps.startLifetimeMultiplier
                                                : std::max(ps.duration, ps.startLifetimeMultiplier);
    longest = std::max(longest, ps.startDelayMultiplier + body);
  }
  return longest;
}
