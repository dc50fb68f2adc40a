/*
 * Tracks press, hover and selection as separate flags set by event handlers, and asks the event
 * system for selection on a left press.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::isInteractable() const {
  return interactable_ && CanvasGroup::allowsInteraction(sceneObject());
}

void Selectable::onPointerDown(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  // Only selection depends on being interactable; the pressed flag below is set either way.
  if (isInteractable() && e.eventSystem) e.eventSystem->setSelected(&sceneObject());
  pointerDown_ = true;
}

void Selectable::onPointerUp(PointerEventData& e) {
  // Releasing another button leaves a held left press in place.
  if (e.button != InputButton::Left) return;
  pointerDown_ = false;
}

void Selectable::onPointerEnter(PointerEventData&) {
  pointerInside_ = true;
}

void Selectable::onPointerExit(PointerEventData&) {
  pointerInside_ = false;
}

void Selectable::onSelect(BaseEventData&) {
  selected_ = true;
}

void Selectable::onDeselect(BaseEventData&) {
  selected_ = false;
}

void Selectable::onDisable() {
  // A widget enabled again doesn't start out pressed or hovered.
  pointerDown_ = false;
  pointerInside_ = false;
}

void Selectable::Bind(Binder<Selectable>& b) {
  b.field("interactable", &Selectable::interactable_)
      .field("transition", &Selectable::transition_)
      .field("targetGraphic", &Selectable::targetGraphic_);
}

}  // namespace engine
