/*
 * Adds the world and UI skeleton players to the component registry, each under its class name and
 * with its base type.
 */
#include "engine/skeleton/RegisterSkeleton.h"

#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/skeleton/UISkeletonPlayer.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

void registerSkeletonComponents(ComponentRegistry& registry) {
  registry.add<SkeletonPlayer, Behaviour>("SkeletonPlayer");
  registry.add<UISkeletonPlayer, Graphic>("UISkeletonPlayer");
}

}  // namespace engine
