#pragma once
// Registers the battle's scene components by name, so templates and scenes can place them.
namespace engine {
class ComponentRegistry;
}

void RegisterBattleComponents(engine::ComponentRegistry& registry);
