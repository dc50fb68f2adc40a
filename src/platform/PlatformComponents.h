#pragma once
// Registers the platform services' scene components by name, so templates and scenes can place them.
namespace engine {
class ComponentRegistry;
}

void RegisterPlatformComponents(engine::ComponentRegistry& registry);
