#pragma once
// The screen framework's component types, by the names templates use.
namespace engine {
class ComponentRegistry;
}

void RegisterUiComponents(engine::ComponentRegistry& registry);
