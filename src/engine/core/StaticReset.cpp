/*
 * Keeps one reset callback per key and runs them in the order their keys were first added.
 */
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {

namespace {
std::vector<std::pair<const void*, std::function<void()>>>& resets() {
  // Built on first use, so other statics can register during their own initialisation.
  static std::vector<std::pair<const void*, std::function<void()>>> list;
  return list;
}
}  // namespace

void StaticReset::add(const void* key, std::function<void()> reset) {
  auto& list = resets();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == key; });
  if (it != list.end()) {
    it->second = std::move(reset);
  } else {
    list.emplace_back(key, std::move(reset));
  }
}

void StaticReset::remove(const void* key) {
  auto& list = resets();
  std::erase_if(list, [&](const auto& e) { return e.first == key; });
}

void StaticReset::runAll() {
  // The copy lets a reset call add() or remove() during the walk; such changes count from the next
  // run.
  auto snapshot = resets();
  for (auto& [key, reset] : snapshot) guarded(nullptr, "static reset", reset);
}

}  // namespace engine
