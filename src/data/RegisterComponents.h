#pragma once
// The component types of the data subsystem, registered by RegisterAll (src/app).
namespace engine {
class ComponentRegistry;
}

namespace data {

void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace data
