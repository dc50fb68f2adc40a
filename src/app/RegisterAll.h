#pragma once
// The one registration of the game's component types, subsystem by subsystem in layer order. The
// program's start-up and the test fixtures both use it.
namespace engine {
class ComponentRegistry;
}

void RegisterAll(engine::ComponentRegistry& registry);

// RegisterAll on the process-wide registry, once however often the game starts in one process.
void RegisterGameComponents();
