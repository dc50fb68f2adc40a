/*
 * Runs each template found under a folder through load, instantiation and expansion, and turns
 * what goes wrong into text lines. Most findings are not returned by those steps but read back
 * from the recorded log, so the log is cleared before each file and read only after its object is
 * destroyed. Name clashes come from a separate recursive scan of the expanded JSON and precede the
 * logged messages of the same file.
 */
#include "engine/testing/TemplateCheck.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"

namespace engine::testing {

namespace {

void findDuplicateSiblings(const nlohmann::json& node, const std::string& where,
                           std::vector<std::string>& out) {
  auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  std::set<std::string> seen;
  for (const auto& child : *children) {
    std::string name = child.is_object() ? child.value("name", std::string{}) : std::string{};
    // A name used three times gives two lines. Children without a name count as the empty name, so
    // two of them clash as well.
    if (!seen.insert(name).second) out.push_back("duplicate sibling name '" + name + "' under " + where);
    findDuplicateSiblings(child, where + "/" + name, out);
  }
}

}  // namespace

std::vector<std::string> checkTemplates(const std::filesystem::path& root) {
  const std::string suffix = ".template.json";
  std::vector<std::string> problems;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string rel = std::filesystem::relative(entry.path(), root).generic_string();
    // The size test also skips a file named exactly ".template.json", which would leave an empty
    // path.
    if (!entry.is_regular_file() || rel.size() <= suffix.size() || !rel.ends_with(suffix)) continue;
    std::string path = rel.substr(0, rel.size() - suffix.size());
    Log::clearRecorded();
    std::vector<std::string> found;
    if (auto tpl = Assets::load<Template>(path)) {
      // Built for the messages that instantiation logs; the object itself is thrown away below.
      SceneObject* o = instantiateInactive(*tpl, nullptr);
      findDuplicateSiblings(expandTemplate(*tpl), path, found);
      if (o) Object::destroyImmediate(o);
    }
    std::set<std::string> logged;  // the include walk runs twice; report each problem once
    for (const auto& e : Log::recorded())
      if (e.level != LogLevel::Info && logged.insert(e.text).second) found.push_back(e.text);
    for (const auto& p : found) problems.push_back(path + ": " + p);
  }
  return problems;
}

}  // namespace engine::testing
