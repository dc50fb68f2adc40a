#pragma once
// Registers the platform services' scene components by name, so templates and scenes can place them.
// Called by RegisterAll (src/app).
namespace engine {
class ComponentRegistry;
}

namespace platform {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace platform
