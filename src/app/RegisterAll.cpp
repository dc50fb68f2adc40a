#include "app/RegisterAll.h"

#include "core/RegisterComponents.h"
#include "data/RegisterComponents.h"
#include "engine/template/ComponentRegistry.h"
#include "extras/RegisterComponents.h"
#include "platform/RegisterComponents.h"
#include "ui/RegisterComponents.h"

void RegisterAll(engine::ComponentRegistry& registry) {
  core::RegisterComponents(registry);
  data::RegisterComponents(registry);
  ui::RegisterComponents(registry);
  platform::RegisterComponents(registry);
  extras::RegisterComponents(registry);
}

void RegisterGameComponents() {
  static const bool registered = (RegisterAll(engine::ComponentRegistry::shared()), true);
  (void)registered;
}
