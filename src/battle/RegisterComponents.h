#pragma once
// The component types of the battle subsystem, registered by RegisterAll (src/app).
namespace engine {
class ComponentRegistry;
}

namespace battle {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace battle
