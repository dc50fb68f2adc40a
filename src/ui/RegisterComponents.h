#pragma once
// The component types of the ui subsystem, registered by RegisterAll (src/app).
namespace engine {
class ComponentRegistry;
}

namespace ui {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace ui
