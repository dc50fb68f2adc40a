#pragma once
// The render area's component types: the renderers and the camera. After the scene area's, whose
// Behaviour the camera derives from.
namespace engine {

class ComponentRegistry;

void registerRenderComponents(ComponentRegistry& registry);

}  // namespace engine
