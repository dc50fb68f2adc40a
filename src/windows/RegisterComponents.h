#pragma once
// The component types of the windows subsystem, registered by RegisterAll (src/app).
namespace engine {
class ComponentRegistry;
}

namespace windows {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace windows
