#pragma once
// The animation area's component types. After the scene area's, whose Behaviour they derive from.
namespace engine {

class ComponentRegistry;

void registerAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
