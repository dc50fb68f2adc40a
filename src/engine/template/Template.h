#pragma once
// A scene-object template: the parsed <path>.template.json. Instantiation never throws; problems warn.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/asset/Assets.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;
class Transform;

class Template : public Asset {
 public:
  Template(nlohmann::json document, std::string name);
  // Null with `error` set when the text is not a template.
  static std::shared_ptr<Template> parse(std::string_view text, std::string name, std::string& error);

  const nlohmann::json& root() const { return document_["root"]; }
  const nlohmann::json& document() const { return document_; }

 private:
  nlohmann::json document_;
};

template <>
struct AssetReader<Template> {
  static std::shared_ptr<Template> read(std::string_view path, std::string& error);
};

// Includes nest at most this deep.
inline constexpr int kMaxTemplateIncludeDepth = 16;

// A template load makes at most this many objects, its includes' counted: a few small files that include
// each other ten times a level would otherwise make millions. The largest shipped template has 41.
inline constexpr int kDefaultMaxTemplateObjects = 10000;
void setMaxTemplateObjects(int count);
int maxTemplateObjects();

// Builds a new instance under parent (null: a scene root) with the template's local values; with
// worldPositionStays they are taken as world values. Null when the template is null or makes more objects
// than maxTemplateObjects() (an error names the file).
SceneObject* instantiate(const Template& t, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject* instantiate(const Template& t, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
// As instantiate, but the new root's own active flag is left false and no hooks have run.
SceneObject* instantiateInactive(const Template& t, Transform* parent);
// A copy of a live subtree through the binding tables: references into the subtree point at the copies.
SceneObject* instantiate(const SceneObject& original, Transform* parent = nullptr,
                         bool worldPositionStays = false);

// The template root with includes merged, as instantiation sees it; warnings are logged. An empty object
// past the object budget.
nlohmann::json expandTemplate(const Template& t);

}  // namespace engine
