#pragma once
// Registers the canvas UI's component types by name, for templates and addComponent(name).
namespace engine {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine
