#pragma once
// Layer names and masks. The built-in layers are fixed; the project's own come from the text asset
// "layers" (assets/layers.json: {"<name>": <0 to 31>, ...}).
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  // -1 for a name no table knows.
  static int nameToLayer(std::string_view name);
  // The union of the named layers' bits; unknown names add nothing.
  static int getMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
