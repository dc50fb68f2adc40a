/*
 * Applies the alpha threshold to the object's image, if it has one, after the base button's own
 * awake.
 */
#include "ui/IrregulaButton.h"

#include "engine/ui/Image.h"

void IrregulaButton::awake() {
  engine::Button::awake();
  if (engine::Image* image = getComponent<engine::Image>()) image->setAlphaHitThreshold(kAlphaHitThreshold);
}
