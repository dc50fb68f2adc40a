#include "extras/CommonHelper.h"

#include <charconv>
#include <vector>

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"

namespace PelkFramework {

namespace {

std::vector<std::string_view> SplitDots(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

long long PartValue(const std::vector<std::string_view>& parts, size_t i, std::string_view whole) {
  if (i >= parts.size()) return 0;
  std::string_view part = parts[i];
  long long value = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || ec != std::errc() || end != part.data() + part.size()) {
    engine::Log::warning("版本号" + std::string(whole) + "中的\"" + std::string(part) +
                         "\"不是整数，按0比较");
    return 0;
  }
  return value;
}

}  // namespace

void CommonHelper::ClearMemory() {
  engine::Assets::unloadUnusedAssets();
  engine::Assets::collectGarbage();
}

int CommonHelper::CompareVersion(std::string_view baseV, std::string_view newV) {
  const std::vector<std::string_view> base = SplitDots(baseV);
  const std::vector<std::string_view> next = SplitDots(newV);
  // Only baseV's parts are walked: "1.2" and "1.2.5" compare equal.
  for (size_t i = 0; i < base.size(); ++i) {
    long long b = PartValue(base, i, baseV);
    long long n = PartValue(next, i, newV);
    if (b < n) return -1;
    if (b > n) return 1;
  }
  return 0;
}

}  // namespace PelkFramework
