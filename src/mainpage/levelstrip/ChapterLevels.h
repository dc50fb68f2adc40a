#pragma once
// The arithmetic the strip's views share: chapters of four levels, and the last four maps of the table
// that the bubbles and the slider hold to near its end and in every later life.
#include <optional>

namespace ChapterLevels {

// The chapter's first level: 1 for levels 1-4, 5 for 5-8; 1 below level 1.
int FirstLevel(int lv);
// The level the bubble at place (0-3) shows for the player's level lv in a table of maxMapId maps.
int CheckPointLevel(int lv, int place, int maxMapId);
// The slider's value for lv, in thirds across the chapter; none where it stays as it is (a later life).
std::optional<float> SliderValue(int lv, int maxMapId);

}  // namespace ChapterLevels
