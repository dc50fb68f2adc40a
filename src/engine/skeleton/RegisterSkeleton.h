#pragma once
// The skeleton area's component types. After the scene and UI areas', whose Behaviour and Graphic they
// derive from.
namespace engine {

class ComponentRegistry;

void registerSkeletonComponents(ComponentRegistry& registry);

}  // namespace engine
