// Checks every template under a folder: component types, fields, references, include cycles and
// duplicate sibling names (which make reference paths ambiguous). Prints each problem; exit 1 if any.
// The component types known are the engine's and the game's own registration, as the program has them.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "engine/testing/EngineHarness.h"

namespace {

void findDuplicateSiblings(const nlohmann::json& node, const std::string& where,
                           std::vector<std::string>& out) {
  auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  std::set<std::string> seen;
  for (const auto& child : *children) {
    std::string name = child.is_object() ? child.value("name", std::string{}) : std::string{};
    if (!seen.insert(name).second) out.push_back("duplicate sibling name '" + name + "' under " + where);
    findDuplicateSiblings(child, where + "/" + name, out);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: template_check <assets folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::string suffix = ".template.json";
  engine::Log::setConsoleOutput(false);
  engine::testing::HarnessOptions options;
  options.assetsRoot = root.string();
  engine::testing::EngineHarness harness(options);
  RegisterGameComponents();
  int problems = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string rel = std::filesystem::relative(entry.path(), root).generic_string();
    if (!entry.is_regular_file() || rel.size() <= suffix.size() || !rel.ends_with(suffix)) continue;
    std::string path = rel.substr(0, rel.size() - suffix.size());
    engine::Log::clearRecorded();
    std::vector<std::string> found;
    if (auto tpl = engine::Assets::load<engine::Template>(path)) {
      engine::SceneObject* o = engine::instantiateInactive(*tpl, nullptr);
      findDuplicateSiblings(engine::expandTemplate(*tpl), path, found);
      if (o) engine::Object::destroyImmediate(o);
    }
    std::set<std::string> logged;  // the include walk runs twice; report each problem once
    for (const auto& e : engine::Log::recorded())
      if (e.level != engine::LogLevel::Info && logged.insert(e.text).second) found.push_back(e.text);
    for (const auto& p : found) std::printf("%s: %s\n", path.c_str(), p.c_str());
    problems += static_cast<int>(found.size());
  }
  if (problems) std::printf("%d template problem(s)\n", problems);
  return problems ? 1 : 0;
}
