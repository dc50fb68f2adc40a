#pragma once
// The languages of the interface, and the player's saved language index (the settings window's list).
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

enum class Language : int {
  Chinese = 0,
  ChineseSimplified = 1,
  ChineseTraditional = 2,
  English = 3,
  Japanese = 4,
  German = 5,
  Swedish = 6,
  Korean = 7,
  Danish = 8,
  Thai = 9,
  Arabic = 10,
  Portuguese = 11,
  French = 12,
  Russian = 13,
  Indonesian = 14,
};

template <>
struct engine::EnumNames<Language> {
  static constexpr std::pair<Language, std::string_view> entries[] = {
      {Language::Chinese, "Chinese"},
      {Language::ChineseSimplified, "ChineseSimplified"},
      {Language::ChineseTraditional, "ChineseTraditional"},
      {Language::English, "English"},
      {Language::Japanese, "Japanese"},
      {Language::German, "German"},
      {Language::Swedish, "Swedish"},
      {Language::Korean, "Korean"},
      {Language::Danish, "Danish"},
      {Language::Thai, "Thai"},
      {Language::Arabic, "Arabic"},
      {Language::Portuguese, "Portuguese"},
      {Language::French, "French"},
      {Language::Russian, "Russian"},
      {Language::Indonesian, "Indonesian"},
  };
};

namespace PlayerLanguage {

// The order of the settings window's language list, which Player.language indexes.
inline constexpr Language kByIndex[] = {
    Language::Chinese,
    Language::ChineseSimplified,
    Language::ChineseTraditional,
    Language::English,
    Language::Japanese,
    Language::Korean,
    Language::German,
    Language::French,
    Language::Portuguese,
    Language::Indonesian,
};
inline constexpr int kEnglishIndex = 3;

// A language the list does not hold (Swedish, Danish, Thai, Arabic, Russian) saves as English.
constexpr int IndexOf(Language language) {
  for (int i = 0; i < static_cast<int>(std::size(kByIndex)); ++i)
    if (kByIndex[i] == language) return i;
  return kEnglishIndex;
}

// An index outside the list reads as English.
constexpr Language LanguageAt(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kByIndex))) return Language::English;
  return kByIndex[index];
}

}  // namespace PlayerLanguage
