/*
 * Passes a behaviour's requests on to the current SceneTree, for enabling, or to the current
 * Engine's scheduler, for routines. Without an engine, starting a routine gives an empty handle
 * and stopping does nothing.
 */
#include "engine/scene/Behaviour.h"

#include "engine/app/Engine.h"
#include "engine/routine/detail/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"

namespace engine {

void Behaviour::setEnabled(bool enabled) {
  if (SceneTree* tree = SceneTree::current()) {
    tree->setEnabled(*this, enabled);
  } else {
    // With no tree, only the flag changes; no hook is run from here.
    enabled_ = enabled;
  }
}

// Reads the flag kept alongside the onEnable and onDisable hooks, so it can differ from enabled().
bool Behaviour::isActiveAndEnabled() const {
  return enabledActive_;
}

RoutineHandle Behaviour::startRoutine(Routine routine, std::string name) {
  Engine* engine = Engine::current();
  if (!engine) return {};
  return engine->routines().start(*this, std::move(routine), std::move(name));
}

void Behaviour::stopRoutine(RoutineHandle handle) {
  if (Engine* engine = Engine::current()) engine->routines().stop(*this, handle);
}

void Behaviour::stopRoutine(std::string_view name) {
  if (Engine* engine = Engine::current()) engine->routines().stop(*this, name);
}

void Behaviour::stopAllRoutines() {
  if (Engine* engine = Engine::current()) engine->routines().stopAll(*this);
}

}  // namespace engine
