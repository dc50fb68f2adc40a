/*
 * Runs a single event handler under the scene's hook or the plain guard, and looks up the
 * selection and cameras that event data refers to.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

namespace events::detail {

// The handler and data come untyped; `call` casts both back, so one body serves every handler
// interface.
void runHandler(Component& c, std::string_view what, void (*call)(void*, void*), void* handler, void* data) {
  auto* behaviour = dynamic_cast<Behaviour*>(&c);
  SceneTree* scene = SceneTree::current();
  if (behaviour && scene) {
    // Marks the handler as running, so an immediate destroy of its own object waits for the flush.
    scene->runHook(*behaviour, what, [&] { call(handler, data); });
  } else {
    guarded(&c, what, [&] { call(handler, data); });
  }
}

}  // namespace events::detail

SceneObject* BaseEventData::selectedObject() const {
  return eventSystem ? eventSystem->selected() : nullptr;
}

namespace {
// Null when the hit has no raycaster, or when no Canvas sits beside it.
Camera* cameraOf(const RaycastResult& hit) {
  UiRaycaster* module = hit.module.get();
  if (!module) return nullptr;
  Canvas* canvas = module->getComponent<Canvas>();
  return canvas ? canvas->eventCamera() : nullptr;
}
}  // namespace

Camera* PointerEventData::pressEventCamera() const {
  return cameraOf(pointerPressRaycast);
}

Camera* PointerEventData::enterEventCamera() const {
  return cameraOf(pointerCurrentRaycast);
}

}  // namespace engine
