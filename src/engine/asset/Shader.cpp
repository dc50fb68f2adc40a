/*
 * Hands out one shared shader per name from a process-wide table, creating it on the first
 * request. An unlisted name gets a shader too, marked as not known, and is logged only when it is
 * created, since later requests hit the table. Clearing the table leaves shaders that are still
 * held alive, but the next find makes a new object for the name.
 */
#include "engine/asset/Shader.h"

#include <array>
#include <map>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace engine {

namespace {
constexpr std::array kKnownShaders = {std::string_view("Sprites/Default"), std::string_view("UI/Default"),
                                      std::string_view("Unlit/Texture"),
                                      std::string_view("Unlit/Transparent"), std::string_view("Unlit/Color")};

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& shaders() {
  // Never destroyed: shaders must not outlive the object table at exit.
  static auto& byName = *new std::map<std::string, std::shared_ptr<Shader>, std::less<>>;
  // A static initialiser runs once, so the clearing action is registered on the first call only.
  static const bool registered = [] {
    StaticReset::add(&byName, [] { byName.clear(); });
    return true;
  }();
  (void)registered;
  return byName;
}
}  // namespace

std::shared_ptr<Shader> Shader::find(std::string_view name) {
  auto& all = shaders();
  if (auto it = all.find(name); it != all.end()) return it->second;
  bool known = std::find(kKnownShaders.begin(), kKnownShaders.end(), name) != kKnownShaders.end();
  if (!known) Log::info(fmt::format("Shader::find: {} is drawn as a plain sprite", name), "engine");
  auto shader = std::make_shared<Shader>(std::string(name), known);
  all.emplace(std::string(name), shader);
  return shader;
}

}  // namespace engine
