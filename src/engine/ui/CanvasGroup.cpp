/*
 * Combines the enabled groups met on the way from an object up through its parents. Both queries
 * share walkGroups and differ only in what they gather and when they stop.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
const char groupKind = 0;

// Calls visit(group) for each enabled group from the object up to the chain's end; stops early when
// visit returns false.
template <class Visit>
void walkGroups(const SceneObject& object, Visit visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->sceneObject().getComponent<CanvasGroup>();
    // A disabled group is passed over whole, so its ignoreParentGroups does not end the chain
    // either.
    if (!g || !g->enabled()) continue;
    if (!visit(*g) || g->ignoreParentGroups()) return;
  }
}
}  // namespace

const void* CanvasGroup::uniqueKind() const {
  return &groupKind;
}

float CanvasGroup::combinedAlpha(const SceneObject& object) {
  float alpha = 1.f;
  walkGroups(object, [&](const CanvasGroup& g) {
    // Alphas of 0.5 on the object and 0.5 on its parent give 0.25.
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::allowsInteraction(const SceneObject& object) {
  bool allowed = true;
  walkGroups(object, [&](const CanvasGroup& g) {
    allowed = g.interactable();
    // Stopping at the first refusal keeps a group further up from overwriting it.
    return allowed;
  });
  return allowed;
}

void CanvasGroup::Bind(Binder<CanvasGroup>& b) {
  b.field("alpha", &CanvasGroup::alpha_)
      .field("interactable", &CanvasGroup::interactable_)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

}  // namespace engine
