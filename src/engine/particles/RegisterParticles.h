#pragma once
// The particles area's component types. After the scene area's, whose Behaviour they derive from.
namespace engine {

class ComponentRegistry;

void registerParticleComponents(ComponentRegistry& registry);

}  // namespace engine
