#include "extras/AutoInject.h"

namespace PelkFramework {

void AutoInject::ScanAllChild(engine::SceneObject& object,
                              const std::function<void(engine::SceneObject&)>& visit) {
  visit(object);
  // A copy: a binding may not reparent, but a visit must not see a list that changed under it.
  const std::vector<engine::Transform*> children = object.transform().children();
  for (engine::Transform* child : children) ScanAllChild(child->sceneObject(), visit);
}

void AutoInject::Inject(engine::SceneObject* root, const std::vector<InjectBinding>& bindings) {
  if (!root || bindings.empty()) return;
  ScanAllChild(*root, [root, &bindings](engine::SceneObject& visited) {
    const std::string key = &visited == root ? std::string() : visited.name();
    for (const InjectBinding& binding : bindings) {
      if (binding.name == key) binding.bind(visited);
    }
  });
}

}  // namespace PelkFramework
