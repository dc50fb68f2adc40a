/*
 * Names the sound clips as compile-time paths and gathers them in one array, so that a check can
 * walk the set without knowing the fields. A new clip needs a constant, an array entry and a
 * larger array size, now 11: too many entries fail to compile, while too large a size leaves empty
 * views at the end.
 */
#pragma once
// Sound asset paths.
#include <array>
#include <string_view>

struct GameAudio {
  static constexpr std::string_view generalBGM = "Audio/bg_general_music";
  static constexpr std::string_view bossBGM = "Audio/bg_boss_music";
  static constexpr std::string_view gatherCoin = "Audio/gatherCoin";
  static constexpr std::string_view sound_button_click = "Audio/sound_button_click";
  static constexpr std::string_view mulmateProp = "Audio/mulmateProp";
  static constexpr std::string_view generalboom = "Audio/generalboom";
  static constexpr std::string_view laserStar = "Audio/laserStar";
  static constexpr std::string_view cluster = "Audio/cluster";
  static constexpr std::string_view buttonStereo = "Audio/buttonStereo";
  static constexpr std::string_view PlusBallStereo = "Audio/PlusBallStereo";
  static constexpr std::string_view skillfire = "Audio/skillfire";

  // Every clip above: the game ships each one (the data check names a missing one).
  static constexpr std::array<std::string_view, 11> all = {
      generalBGM, bossBGM, gatherCoin,   sound_button_click, mulmateProp, generalboom,
      laserStar,  cluster, buttonStereo, PlusBallStereo,     skillfire};
};
