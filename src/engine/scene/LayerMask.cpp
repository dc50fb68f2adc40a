#include "engine/scene/LayerMask.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/asset/Assets.h"
#include "engine/asset/TextAsset.h"
#include "engine/text/JsonNesting.h"

namespace engine {

int LayerMask::nameToLayer(std::string_view name) {
  static const std::pair<const char*, int> builtIn[] = {
      {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
  for (auto& [n, v] : builtIn)
    if (name == n) return v;
  if (auto layers = Assets::load<TextAsset>("layers")) {
    nlohmann::json table = parseJsonOrDiscarded<nlohmann::json>(layers->text());
    const std::string key(name);
    if (table.is_object() && table.contains(key) && table[key].is_number_integer()) {
      const int layer = table[key].get<int>();
      if (layer >= 0 && layer < 32) return layer;
    }
  }
  return -1;
}

int LayerMask::getMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = nameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine
