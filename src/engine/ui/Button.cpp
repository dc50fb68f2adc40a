/*
 * Turns a left click into onClick, provided the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::onPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

void Button::Bind(Binder<Button>& b) {
  b.field("onClick", &Button::onClick);
}

}  // namespace engine
