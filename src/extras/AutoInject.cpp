/*
 * Binding takes two passes: ScanObject turns the target's marked fields into a map from object
 * name to setters, then BeginInject walks the object tree and calls the setters filed under each
 * name. The setters write straight into the target's fields, so the target must outlive the map.
 */
#include "extras/AutoInject.h"

#include "engine/core/Log.h"

namespace PelkFramework {

void AutoInject::ScanAllChild(engine::SceneObject& object,
                              const std::function<void(engine::SceneObject&)>& visit) {
  visit(object);
  // A copy: a binding may not reparent, but a visit must not see a list that changed under it.
  const std::vector<engine::Transform*> children = object.transform().children();
  for (engine::Transform* child : children) ScanAllChild(child->sceneObject(), visit);
}

std::optional<InjectMap> AutoInject::ScanObject(IAutoInjectTarget& target) {
  std::optional<InjectMap> map;
  for (InjectField& field : target.InjectFields()) {
    if (field.markers.empty()) continue;
    if (field.markers.size() > 1) engine::Log::warning("自动注入只能标记一次，重复的会取最后一次");
    AutoInjectAttribute marker = std::move(field.markers.back());
    marker.type = field.type;
    marker.fi = std::move(field.set);
    // Made on the first marked field, so an empty optional means there is nothing to bind and
    // Inject skips the tree walk.
    if (!map) map.emplace();
    std::string key = marker.name;
    (*map)[key].push_back(std::move(marker));
  }
  return map;
}

void AutoInject::BeginInject(IAutoInjectTarget& /*target*/, engine::SceneObject& root, const InjectMap& map) {
  ScanAllChild(root, [&root, &map](engine::SceneObject& visited) {
    auto found = map.find(&visited == &root ? std::string() : visited.name());
    if (found == map.end()) return;
    // Several fields may share one name, and each gets the same object.
    for (const AutoInjectAttribute& marker : found->second) {
      if (marker.fi) marker.fi(visited);
    }
  });
}

void AutoInject::Inject(engine::SceneObject* root, IAutoInjectTarget* target) {
  if (!root || !target) return;
  std::optional<InjectMap> map = ScanObject(*target);
  if (!map) return;
  BeginInject(*target, *root, *map);
  map->clear();
}

}  // namespace PelkFramework
