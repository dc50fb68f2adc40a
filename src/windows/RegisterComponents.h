#pragma once
namespace engine {
class ComponentRegistry;
}

namespace windows {

// The game windows' component types.
void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace windows
