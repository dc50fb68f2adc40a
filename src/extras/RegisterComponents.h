#pragma once
// The component types of the framework extras that scenes and templates may name, registered by
// RegisterAll (src/app).
namespace engine {
class ComponentRegistry;
}

namespace extras {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace extras
