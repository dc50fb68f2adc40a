#pragma once
// Template folders that code completes with a name from a table row.
#include <string_view>

struct PrefabPath {
  static constexpr std::string_view cell = "Prefabs/cell/";
  static constexpr std::string_view map = "Prefabs/Maps/";      // + Map.prefabName
  static constexpr std::string_view skill = "Prefabs/Skills/";  // + SkillConfig.prefabName
};
