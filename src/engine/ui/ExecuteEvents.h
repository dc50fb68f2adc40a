#pragma once
// Delivering one kind of event to an object's handlers. Only active, enabled components take part; every
// handler runs under the guard, and destroys it asks for wait for the flush.
#include <string_view>

#include "engine/core/Guard.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/detail/ComponentCast.h"

namespace engine::events {

namespace detail {
inline bool isLive(Component& c) {
  if (auto* b = componentCast<Behaviour>(&c)) return b->isActiveAndEnabled();
  return true;
}
template <class H>
bool hasLive(const SceneObject& o) {
  for (int i = 1; i < o.componentCount(); ++i) {
    Component* c = o.componentAt(i);
    if (componentCast<H>(c) && isLive(*c)) return true;
  }
  return false;
}
void runHandler(Component& c, std::string_view what, void (*call)(void*, void*), void* handler, void* data);
}  // namespace detail

// Every live H on o, in component order; false when none took it.
template <class H>
bool execute(SceneObject* o, typename H::EventData& data) {
  if (!o || !o->activeInHierarchy()) return false;
  Handle<SceneObject> alive(o);
  bool handled = false;
  for (int i = 1; alive && i < o->componentCount(); ++i) {
    Component* c = o->componentAt(i);
    auto* h = componentCast<H>(c);
    if (!h || !detail::isLive(*c)) continue;
    handled = true;
    detail::runHandler(
        *c, H::kEvent,
        [](void* handler, void* eventData) {
          static_cast<H*>(handler)->deliver(*static_cast<typename H::EventData*>(eventData));
        },
        h, &data);
  }
  return handled;
}

// The nearest object from o upward with a live H; null when none.
template <class H>
SceneObject* getEventHandler(SceneObject* o) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    SceneObject& at = t->sceneObject();
    if (at.activeInHierarchy() && detail::hasLive<H>(at)) return &at;
  }
  return nullptr;
}

// Delivers to the nearest object from o upward with a live H; that object, or null.
template <class H>
SceneObject* executeHierarchy(SceneObject* o, typename H::EventData& data) {
  SceneObject* target = getEventHandler<H>(o);
  if (!target) return nullptr;
  execute<H>(target, data);
  return target;
}

}  // namespace engine::events
