/*
 * Turns layer names into numbers and bit masks, and lists the layer pairs whose contacts are
 * ignored. Lookups try the fixed table first and then the project's table, which ParsedAsset
 * parses on first use and again when the loaded asset is a different object. The pair list is held
 * the same way in a second ParsedAsset, and parsing it may look names up in the first. Each holder
 * has its own mutex, and its parser and callback run under it, so neither may come back to the
 * same holder.
 */
#include "engine/scene/LayerMask.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/asset/Assets.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/text/JsonNesting.h"

namespace engine {

namespace {

constexpr int kLayerCount = 32;
// Numbers missing here, such as 3 and everything from 6 to 31, are free for the project's own
// layers.
constexpr std::pair<std::string_view, int> kBuiltIn[] = {
    {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};

int builtInLayer(std::string_view name) {
  for (auto& [n, v] : kBuiltIn)
    if (name == n) return v;
  return -1;
}

std::string_view builtInName(int layer) {
  for (auto& [n, v] : kBuiltIn)
    if (layer == v) return n;
  return {};
}

void warn(const std::string& text) {
  Log::warning(text, "engine");
}

// The members of the top-level object in file order, duplicates included (the parsed value keeps only one).
std::vector<std::pair<std::string, nlohmann::json>> membersInOrder(std::string_view text, bool& isObject) {
  std::vector<std::pair<std::string, nlohmann::json>> members;
  isObject = false;
  // Nesting is checked before the parser runs; text that goes too deep is reported as no object.
  if (jsonNestingExceeds(text)) return members;
  std::string key;
  auto collect = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    // Keys inside nested values arrive at a greater depth, so `key` still holds the top-level name
    // when a nested object or array ends.
    if (depth == 1 && event == Event::key) key = parsed.get<std::string>();
    const bool valueEnds = event == Event::value || event == Event::object_end || event == Event::array_end;
    // The end of a nested object or array is reported at its parent's depth, so each top-level
    // value is collected once, when it is complete.
    if (depth == 1 && valueEnds) members.emplace_back(key, parsed);
    return true;
  };
  // The last argument turns exceptions off: bad text gives a discarded value, which is not an
  // object.
  nlohmann::json whole = nlohmann::json::parse(text, collect, false);
  isObject = whole.is_object();
  // The elements of a top-level array also sit at depth 1 and were collected, as were members read
  // before a syntax error.
  if (!isObject) members.clear();
  return members;
}

// A layer given by name (any table) or by number.
int layerOf(const nlohmann::json& value) {
  // Reached while the pair list is being parsed under its own lock; this takes the lock of the
  // layer table as well. parseLayers must therefore never ask for the pair list, or the two locks
  // could be taken in opposite orders.
  if (value.is_string()) return LayerMask::nameToLayer(value.get<std::string>());
  if (value.is_number_integer()) {
    const auto layer = value.get<long long>();
    // The range is tested on the wide value, so a huge number cannot wrap into a valid layer when
    // narrowed.
    return layer >= 0 && layer < kLayerCount ? static_cast<int>(layer) : -1;
  }
  return -1;
}

// A file's reading, kept while the loaded asset is the same one.
template <class Parsed>
class ParsedAsset {
 public:
  using Parser = Parsed (*)(std::string_view);
  ParsedAsset(const char* path, Parser parser) : path_(path), parser_(parser) {}

  // Runs `use` on the current reading under the lock.
  template <class Use>
  auto with(Use use) {
    std::shared_ptr<TextAsset> asset = Assets::load<TextAsset>(path_);
    std::lock_guard lock(mutex_);
    // Sameness is the identity of the asset object, not its text. If the earlier asset is gone,
    // lock() gives null, which differs from any loaded one, and the text is parsed again. With no
    // file, the flag tells whether the empty reading is already in place.
    const bool same = asset ? asset == source_.lock() : readWithoutFile_;
    if (!same) {
      source_ = asset;
      readWithoutFile_ = !asset;
      // The parser is not run for a missing file, so its warnings appear only for a file that
      // exists.
      parsed_ = asset ? parser_(asset->text()) : Parsed{};
    }
    return use(parsed_);
  }

 private:
  const char* path_;
  Parser parser_;
  std::mutex mutex_;
  // Weak: a static must not keep an engine object alive past the engine's own statics at exit.
  std::weak_ptr<TextAsset> source_;
  bool readWithoutFile_ = false;
  Parsed parsed_;
};

ParsedAsset<std::vector<std::pair<std::string, int>>>& projectLayers() {
  static ParsedAsset<std::vector<std::pair<std::string, int>>> layers("layers", &LayerMask::parseLayers);
  return layers;
}

ParsedAsset<std::vector<std::pair<int, int>>>& ignoredPairs() {
  static ParsedAsset<std::vector<std::pair<int, int>>> pairs("physics2d", &LayerMask::parseIgnoredContacts);
  return pairs;
}

}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
  // Built-in names win and need neither the asset nor the lock.
  if (const int layer = builtInLayer(name); layer >= 0) return layer;
  return projectLayers().with([name](const auto& table) {
    for (const auto& [n, layer] : table)
      if (n == name) return layer;
    return -1;
  });
}

int LayerMask::getMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = nameToLayer(name);
    // Unsigned, so that layer 31 can be shifted into the top bit. "Default" and "UI" give 1 | 32 =
    // 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

std::vector<std::pair<int, int>> LayerMask::ignoredContactPairs() {
  // The lambda returns by value, so the caller gets a copy made under the lock.
  return ignoredPairs().with([](const auto& pairs) { return pairs; });
}

std::vector<std::pair<std::string, int>> LayerMask::parseLayers(std::string_view text) {
  std::vector<std::pair<std::string, int>> kept;
  bool isObject = false;
  const auto members = membersInOrder(text, isObject);
  if (!isObject) {
    warn("layers: not a JSON object; only the built-in layers are known");
    return kept;
  }
  for (const auto& member : members) {
    const std::string& name = member.first;
    const nlohmann::json& value = member.second;
    const std::string quoted = "\"" + name + "\"";
    // Anything but an integer becomes -1 and falls into the first warning below, so "4" in quotes
    // is refused like 40.
    const long long layer = value.is_number_integer() ? value.get<long long>() : -1;
    const auto sameName = [&name](const auto& entry) { return entry.first == name; };
    const auto sameLayer = [layer](const auto& entry) { return entry.second == layer; };
    // The range test comes first because the later branches narrow `layer` to int. Entries are
    // compared only with those already kept, so a skipped one reserves nothing: {"A": 40, "A": 7}
    // keeps A as 7, while {"A": 8, "B": 8} keeps only A.
    if (layer < 0 || layer >= kLayerCount) {
      warn("layers: " + quoted + " has no layer 0 to 31 (" + value.dump() + "); skipped");
    } else if (builtInLayer(name) >= 0) {
      warn("layers: " + quoted + " is a built-in layer; skipped");
    } else if (std::any_of(kept.begin(), kept.end(), sameName)) {
      warn("layers: " + quoted + " is named twice; the first is kept");
    } else if (!builtInName(static_cast<int>(layer)).empty()) {
      warn("layers: " + quoted + " takes layer " + std::to_string(layer) + " of the built-in \"" +
           std::string(builtInName(static_cast<int>(layer))) + "\"; skipped");
    } else if (auto taken = std::find_if(kept.begin(), kept.end(), sameLayer); taken != kept.end()) {
      warn("layers: " + quoted + " takes layer " + std::to_string(layer) + " of \"" + taken->first +
           "\"; skipped");
    } else {
      kept.emplace_back(name, static_cast<int>(layer));
    }
  }
  return kept;
}

std::vector<std::pair<int, int>> LayerMask::parseIgnoredContacts(std::string_view text) {
  std::vector<std::pair<int, int>> kept;
  const nlohmann::json file = parseJsonOrDiscarded<nlohmann::json>(text);
  const auto list = file.is_object() ? file.find("ignoreContacts") : file.end();
  if (!file.is_object() || list == file.end() || !list->is_array()) {
    warn("physics2d: no \"ignoreContacts\" list; every layer pair meets");
    return kept;
  }
  for (const nlohmann::json& entry : *list) {
    const std::string shown = entry.dump();
    if (!entry.is_array() || entry.size() != 2) {
      warn("physics2d: " + shown + " is not a pair of layers; skipped");
      continue;
    }
    const int a = layerOf(entry[0]);
    const int b = layerOf(entry[1]);
    // The smaller layer goes first, so [8, 3] and [3, 8] count as the same pair. An unknown layer
    // leaves a -1 in the pair, which the next test turns away before it is used.
    const std::pair<int, int> pair(std::min(a, b), std::max(a, b));
    if (a < 0 || b < 0) {
      warn("physics2d: " + shown + " names an unknown layer or one outside 0 to 31; skipped");
    } else if (std::find(kept.begin(), kept.end(), pair) != kept.end()) {
      warn("physics2d: " + shown + " is listed twice; skipped");
    } else {
      kept.push_back(pair);
    }
  }
  return kept;
}

}  // namespace engine
