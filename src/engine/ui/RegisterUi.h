#pragma once
// The UI area's component types, for templates and addComponent(name). After the scene area's, whose
// Behaviour they derive from.
namespace engine {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
