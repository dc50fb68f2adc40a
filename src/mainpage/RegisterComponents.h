#pragma once
namespace engine {
class ComponentRegistry;
}

namespace mainpage {

// The main page and guide subsystem's component types.
void RegisterComponents(engine::ComponentRegistry& registry);

}  // namespace mainpage
