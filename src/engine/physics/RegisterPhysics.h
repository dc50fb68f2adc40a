#pragma once
// The physics area's component types. After the scene area's, whose Behaviour they derive from.
namespace engine {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
