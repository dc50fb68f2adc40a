// The engine's component types: each area registers its own, bases before the types that derive from them.
#include "engine/animation/RegisterAnimation.h"
#include "engine/particles/RegisterParticles.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/RegisterScene.h"
#include "engine/skeleton/RegisterSkeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/RegisterUi.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
  registerSceneComponents(registry);
  registerRenderComponents(registry);
  registerParticleComponents(registry);
  registerPhysicsComponents(registry);
  registerAnimationComponents(registry);
  registerUiComponents(registry);
  registerSkeletonComponents(registry);
}

}  // namespace engine
