/*
 * Exposes the one flag of a mask to the binder.
 */
#include "engine/ui/Mask.h"

namespace engine {

void Mask::Bind(Binder<Mask>& b) {
  b.field("showMaskGraphic", &Mask::showMaskGraphic_);
}

}  // namespace engine
