/*
 * Registers the scene's component types by name, giving Transform as a second type argument for
 * RectTransform.
 */
#include "engine/scene/RegisterScene.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

void registerSceneComponents(ComponentRegistry& registry) {
  registry.add<Transform>("Transform");
  registry.add<RectTransform, Transform>("RectTransform");
  registry.add<Behaviour>("Behaviour");
}

}  // namespace engine
