/*
 * Adds the particle system and its renderer to the component registry, each under a name and with
 * its base class.
 */
#include "engine/particles/RegisterParticles.h"

#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

void registerParticleComponents(ComponentRegistry& registry) {
  registry.add<ParticleSystem, Behaviour>("ParticleSystem");
  registry.add<ParticleRenderer, RendererBase>("ParticleRenderer");
}

}  // namespace engine
