/*
 * Holds the tag names as compile-time string views, giving code one shared spelling of each tag in
 * place of repeated literals.
 */
#pragma once
// Scene tags that code finds objects by.
#include <string_view>

struct Tags {
  static constexpr std::string_view map = "Map";
  static constexpr std::string_view ball = "Ball";
  static constexpr std::string_view cell = "Cell";
  static constexpr std::string_view blockWall = "BlockWall";
  static constexpr std::string_view prop = "Prop";
  static constexpr std::string_view deck = "Deck";
  static constexpr std::string_view noClick = "NoClick";
};
