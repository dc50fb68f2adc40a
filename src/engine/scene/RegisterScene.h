#pragma once
// The scene area's component types: transforms and the behaviour base.
namespace engine {

class ComponentRegistry;

void registerSceneComponents(ComponentRegistry& registry);

}  // namespace engine
