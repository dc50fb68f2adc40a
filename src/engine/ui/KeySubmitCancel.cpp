/*
 * Checks Return and then Escape for the current selection and sends submit or cancel up its
 * hierarchy; with nothing selected it does nothing.
 */
#include "engine/ui/KeySubmitCancel.h"

#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

void deliverSubmitAndCancel(EventSystem& system) {
  SceneObject* selected = system.selected();
  if (!selected) return;
  Handle<SceneObject> alive(selected);
  if (Input::getKeyDown(KeyCode::Return)) {
    BaseEventData data(&system);
    events::executeHierarchy<SubmitHandler>(selected, data);
  }
  // A submit handler may have destroyed the object, so the handle is tested before it is used
  // again.
  if (alive && Input::getKeyDown(KeyCode::Escape)) {
    BaseEventData data(&system);
    events::executeHierarchy<CancelHandler>(alive.get(), data);
  }
}

}  // namespace engine
