/*
 * Resizes its own rect to the minimum or preferred size that LayoutUtility reports for each axis.
 * Changing a fit mode marks the layout for rebuild, and the layout pass then calls fit for axis 0
 * (horizontal) or 1 (vertical).
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void ContentSizeFitter::setHorizontalFit(FitMode mode) {
  if (horizontalFit_ == mode) return;
  horizontalFit_ = mode;
  setDirty();
}

void ContentSizeFitter::setVerticalFit(FitMode mode) {
  if (verticalFit_ == mode) return;
  verticalFit_ = mode;
  setDirty();
}

void ContentSizeFitter::fit(int axis) {
  FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  if (mode == FitMode::Unconstrained) return;
  RectTransform& rt = rectTransform();
  float size =
      mode == FitMode::MinSize ? LayoutUtility::minSize(rt, axis) : LayoutUtility::preferredSize(rt, axis);
  RectAxis which = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
  // Skips a write that changes nothing, because a size change that reaches onRectSizeChanged marks
  // the layout dirty again.
  if (rt.rect().size()[axis] != size) rt.setSizeWithCurrentAnchors(which, size);
}

void ContentSizeFitter::setDirty() {
  if (sceneObject().activeInHierarchy()) LayoutRebuilder::markLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::Bind(Binder<ContentSizeFitter>& b) {
  b.field("horizontalFit", &ContentSizeFitter::horizontalFit_)
      .field("verticalFit", &ContentSizeFitter::verticalFit_);
}

}  // namespace engine
