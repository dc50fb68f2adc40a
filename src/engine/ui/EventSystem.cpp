/*
 * Keeps the UI selection and runs one frame of event delivery. process first updates the selected
 * object, then turns axis changes into Move events, and last lets the pointer module deliver its
 * own. Handlers run in between and may disable or destroy this system, so it is checked again
 * after each step. UiSystem holds the registration of enabled systems and does the raycasting.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScopedCount.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// uniqueKind hands out the address, not the value.
const char eventSystemKind = 0;
}

const void* EventSystem::uniqueKind() const {
  return &eventSystemKind;
}

EventSystem* EventSystem::current() {
  UiSystem* ui = UiSystem::current();
  return ui ? ui->eventSystem() : nullptr;
}

void EventSystem::onEnable() {
  if (UiSystem* ui = UiSystem::current()) ui->addEventSystem(*this);
}

void EventSystem::onDisable() {
  if (UiSystem* ui = UiSystem::current()) ui->removeEventSystem(*this);
}

void EventSystem::setSelected(SceneObject* object) {
  // Above zero means a Select or Deselect handler is calling back in; refusing stops the change
  // from nesting.
  if (selecting_ > 0) {
    Log::warning("EventSystem: the selection changed while it was changing; ignored", "engine");
    return;
  }
  if (selected_.get() == object) return;
  ScopedCount selecting(selecting_);
  BaseEventData data(this);
  // During Deselect selected() still returns the old object; during Select it returns the new one.
  events::execute<DeselectHandler>(selected_.get(), data);
  selected_ = Handle<SceneObject>(object);
  events::execute<SelectHandler>(object, data);
}

PointerInput* EventSystem::pointerInput() const {
  PointerInput* module = getComponent<PointerInput>();
  return module && module->isActiveAndEnabled() ? module : nullptr;
}

bool EventSystem::isPointerOverUi(int pointerId) const {
  PointerInput* module = pointerInput();
  return module && module->isPointerOverUi(pointerId);
}

void EventSystem::raycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  results.clear();
  if (UiSystem* ui = UiSystem::current()) ui->raycastAll(data.position, results);
}

void EventSystem::process() {
  // Tells after a handler has run whether this object still exists, before its members are
  // touched.
  Handle<EventSystem> alive(this);
  if (SceneObject* selected = selected_.get()) {
    BaseEventData data(this);
    events::execute<UpdateSelectedHandler>(selected, data);
  }
  if (!alive || !isActiveAndEnabled()) return;
  sendNavigationEvents();
  if (!alive || !isActiveAndEnabled()) return;
  if (PointerInput* module = pointerInput()) module->process(*this);
}

void EventSystem::sendNavigationEvents() {
  Engine* engine = Engine::current();
  if (!engine) return;
  const auto& input = engine->input();
  Vector2 move(input.axisRaw("Horizontal").value_or(0.f), input.axisRaw("Vertical").value_or(0.f));
  bool changed = move != lastMove_;
  // Stored before the early return, so a release to zero is remembered and the next press counts
  // as a change. Holding (1, 0) sends one Move; letting go sends none; pressing again sends
  // another.
  lastMove_ = move;
  SceneObject* target = selected_.get();
  if (!changed || move == Vector2::zero() || !target) return;
  AxisEventData data(this);
  data.moveVector = move;
  // The larger axis decides and a tie goes to the vertical one: (1, 1) gives Up.
  if (std::fabs(move.x) > std::fabs(move.y))
    data.moveDir = move.x > 0.f ? MoveDirection::Right : MoveDirection::Left;
  else
    data.moveDir = move.y > 0.f ? MoveDirection::Up : MoveDirection::Down;
  events::execute<MoveHandler>(target, data);
}

void EventSystem::Bind(Binder<EventSystem>& b) {
  b.field("pixelDragThreshold", &EventSystem::pixelDragThreshold_);
}

}  // namespace engine
