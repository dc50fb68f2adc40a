#pragma once
// Physics layer names; code puts the target cell on `cell`, the scene's objects carry the others.
#include <string_view>

struct Layers {
  static constexpr std::string_view cell = "Cell";
  static constexpr std::string_view player = "Player";
  static constexpr std::string_view wall = "Wall";
  static constexpr std::string_view midWall = "MidWall";
  static constexpr std::string_view AI_1 = "AI_1";
  static constexpr std::string_view AI_2 = "AI_2";
  static constexpr std::string_view AI_3 = "AI_3";
  static constexpr std::string_view player_Ball = "Player_Ball";
  static constexpr std::string_view AI_1_Ball = "AI_1_Ball";
  static constexpr std::string_view AI_2_Ball = "AI_2_Ball";
  static constexpr std::string_view AI_3_Ball = "AI_3_Ball";
  static constexpr std::string_view MidWall_Ball = "MidWall_Ball";
};
