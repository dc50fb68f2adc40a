#pragma once
// The component types of the core subsystem, registered by RegisterAll (src/app).
namespace engine {
class ComponentRegistry;
}

namespace core {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace core
