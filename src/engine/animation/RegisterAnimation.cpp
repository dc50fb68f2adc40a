#include "engine/ComponentRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"

namespace engine {

void registerAnimationComponents(ComponentRegistry& registry) {
  registry.add<Animator, Behaviour>("Animator");
  registry.add<ClipAnimation, Behaviour>("Animation");
}

}  // namespace engine
