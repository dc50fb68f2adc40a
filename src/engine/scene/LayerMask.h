#pragma once
// Layer names and masks. The built-in layers are fixed; the project's own come from the text asset
// "layers" (assets/layers.json: {"<name>": <0 to 31>, ...}). The layer pairs whose trigger contacts are
// switched off come from "physics2d" (assets/physics2d.json: {"ignoreContacts": [["<a>", "<b>"], ...]},
// a layer by name or number). Each file is read once per load; a bad entry is warned about and skipped.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class LayerMask {
 public:
  // -1 for a name no table knows.
  static int nameToLayer(std::string_view name);
  // The union of the named layers' bits; unknown names add nothing.
  static int getMask(std::initializer_list<std::string_view> names);
  // The pairs the running engine's contacts leave out, each once, in file order.
  static std::vector<std::pair<int, int>> ignoredContactPairs();

  // The readers of the two files' texts: what they keep, in file order.
  static std::vector<std::pair<std::string, int>> parseLayers(std::string_view text);
  static std::vector<std::pair<int, int>> parseIgnoredContacts(std::string_view text);
};

}  // namespace engine
