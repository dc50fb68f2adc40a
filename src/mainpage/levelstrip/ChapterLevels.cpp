#include "mainpage/levelstrip/ChapterLevels.h"

namespace ChapterLevels {

namespace {
// By the steps left to the end of the chapter: 3 left is its start, none left its end.
constexpr float kThirds[] = {1.f, 2.f / 3.f, 1.f / 3.f, 0.f};
}  // namespace

int FirstLevel(int lv) {
  return lv >= 1 ? 4 * ((lv - 1) / 4) + 1 : 1;
}

int CheckPointLevel(int lv, int place, int maxMapId) {
  const int start = FirstLevel(lv);
  if (maxMapId - start > 3) return start + place;
  return maxMapId + place - 3;
}

std::optional<float> SliderValue(int lv, int maxMapId) {
  const int toEnd = maxMapId - lv;
  if (toEnd <= 3) {
    if (toEnd < 0) return std::nullopt;
    return kThirds[toEnd];
  }
  const int inChapter = lv % 4;
  if (inChapter < 0) return std::nullopt;
  return kThirds[(4 - inChapter) % 4];
}

}  // namespace ChapterLevels
