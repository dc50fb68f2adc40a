#include "app/RegisterAll.h"

#include "battle/RegisterComponents.h"
#include "core/RegisterComponents.h"
#include "data/RegisterComponents.h"
#include "engine/template/ComponentRegistry.h"
#include "extras/RegisterComponents.h"
#include "platform/RegisterComponents.h"
#include "ui/RegisterComponents.h"
#include "windows/RegisterComponents.h"

void RegisterAll(engine::ComponentRegistry& registry) {
  core::RegisterComponents(registry);
  data::RegisterComponents(registry);
  ui::RegisterComponents(registry);
  platform::RegisterComponents(registry);
  battle::RegisterComponents(registry);
  windows::RegisterComponents(registry);
  extras::RegisterComponents(registry);
}

void RegisterGameComponents() {
  static const bool registered = (RegisterAll(engine::ComponentRegistry::shared()), true);
  (void)registered;
}
