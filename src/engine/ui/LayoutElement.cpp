/*
 * Tells groups which objects to leave out, and queues a layout rebuild when an element changes or
 * is switched on or off.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/detail/ComponentCast.h"

namespace engine {

bool LayoutElement::ignores(const SceneObject& object) {
  for (int i = 1; i < object.componentCount(); ++i) {
    auto* e = componentCast<LayoutElement>(object.componentAt(i));
    // One live element asking to be ignored is enough, whatever other elements on the object say.
    if (e && e->isActiveAndEnabled() && e->ignoreLayout_) return true;
  }
  return false;
}

void LayoutElement::markDirty() {
  // Nothing is queued for an inactive object; disabling just the component still queues, because
  // its object stays active.
  if (sceneObject().activeInHierarchy()) LayoutRebuilder::markLayoutForRebuild(rectTransform());
}

void LayoutElement::Bind(Binder<LayoutElement>& b) {
  b.field("ignoreLayout", &LayoutElement::ignoreLayout_)
      .field("minWidth", &LayoutElement::minWidth_)
      .field("minHeight", &LayoutElement::minHeight_)
      .field("preferredWidth", &LayoutElement::preferredWidth_)
      .field("preferredHeight", &LayoutElement::preferredHeight_)
      .field("flexibleWidth", &LayoutElement::flexibleWidth_)
      .field("flexibleHeight", &LayoutElement::flexibleHeight_)
      .field("layoutPriority", &LayoutElement::layoutPriority_);
}

}  // namespace engine
