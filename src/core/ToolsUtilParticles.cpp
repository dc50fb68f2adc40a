// The scene side of ToolsUtil, apart so that the text helpers build without the engine's scene.
#include "core/ToolsUtil.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

float ToolsUtil::ParticleSystemLength(const engine::Transform& transform) {
  std::vector<ParticleSystemTiming> timings;
  for (const engine::ParticleSystem* ps : transform.getComponentsInChildren<engine::ParticleSystem>()) {
    timings.push_back({ps->sceneObject().activeInHierarchy(), ps->emission.enabled, ps->main.loop,
                       ps->main.startDelayMultiplier, ps->main.startLifetimeMultiplier,
                       ps->emission.rateOverTimeMultiplier, ps->main.duration});
  }
  return ParticleSystemLength(timings);
}
