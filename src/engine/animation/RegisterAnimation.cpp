/*
 * Registers both animation components with Behaviour as their base.
 */
#include "engine/animation/RegisterAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

void registerAnimationComponents(ComponentRegistry& registry) {
  registry.add<Animator, Behaviour>("Animator");
  // The registered name is "Animation", not the class name, so lookups must use that.
  registry.add<ClipAnimation, Behaviour>("Animation");
}

}  // namespace engine
