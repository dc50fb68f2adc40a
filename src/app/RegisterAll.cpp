/*
 * Adds each subsystem's component types to a registry and then the launcher's own, which belongs
 * to this top layer. The scenes' launcher object depends on that last entry's name.
 */
#include "app/RegisterAll.h"

#include "app/GameLauncher.h"
#include "battle/RegisterComponents.h"
#include "core/RegisterComponents.h"
#include "data/RegisterComponents.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "extras/RegisterComponents.h"
#include "mainpage/RegisterComponents.h"
#include "platform/RegisterComponents.h"
#include "ui/RegisterComponents.h"
#include "windows/RegisterComponents.h"

void RegisterAll(engine::ComponentRegistry& registry) {
  core::RegisterComponents(registry);
  data::RegisterComponents(registry);
  ui::RegisterComponents(registry);
  platform::RegisterComponents(registry);
  battle::RegisterComponents(registry);
  mainpage::RegisterComponents(registry);
  windows::RegisterComponents(registry);
  extras::RegisterComponents(registry);
  registry.add<GameLauncher, engine::Behaviour>("GameLauncher");
}

void RegisterGameComponents() {
  // The static's initialiser runs once, even if threads race to it, so a second call does not add
  // the types again.
  static const bool registered = (RegisterAll(engine::ComponentRegistry::shared()), true);
  (void)registered;
}
