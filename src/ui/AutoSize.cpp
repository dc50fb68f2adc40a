/*
 * Measures the children of a rect, sets the rect's size from the totals and then follows the
 * parent links, so an outer box is measured after the inner one has its new size. The first pass
 * comes from start(); later ones come from the layout callbacks, each of which runs the whole walk
 * for both axes. Those callbacks do nothing until `init` shows that the handles have been filled.
 */
#include "ui/AutoSize.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutSource.h"

namespace {

bool hasLayoutSource(const engine::SceneObject& object) {
  for (engine::LayoutSource* source : object.getComponents<engine::LayoutSource>()) {
    // The layout interface is cast across to the component, as only a component can be tested for
    // being live. One live source is enough.
    const auto* component = dynamic_cast<const engine::Component*>(source);
    if (component && engine::LayoutUtility::isLive(*component)) return true;
  }
  return false;
}

}  // namespace

void AutoSize::start() {
  // A child's walk may have initialised and sized this object already, in which case nothing is
  // left to do here.
  if (!init) {
    Init();
    UpdateSize();
  }
}

void AutoSize::Init() {
  init = true;
  // Handles that are already set are kept, and only empty ones are looked up. The parent link
  // below is always replaced, and it is empty when the direct parent has no AutoSize, which ends
  // the chain even if a grandparent has one.
  if (!layoutGrop) layoutGrop = engine::Handle<engine::LayoutGroup>(getComponent<engine::LayoutGroup>());
  if (!rectTransform) rectTransform = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
  engine::Transform* parent = transform().parent();
  parentAutoSize =
      engine::Handle<AutoSize>(parent ? parent->sceneObject().getComponent<AutoSize>() : nullptr);
}

void AutoSize::setLayoutHorizontal() {
  if (init) UpdateSize();
}

void AutoSize::setLayoutVertical() {
  if (init) UpdateSize();
}

void AutoSize::UpdateSize() {
  // The chain upwards; a guard against a cycle that a hand-made parent link could form.
  AutoSize* at = this;
  for (int depth = 0; at && depth < 64; ++depth) {
    // A parent that has not started yet fills its fields now, so the chain reaches it this time.
    if (!at->init) at->Init();
    // Must come before the step to the parent, whose own sums read the size set here.
    at->resizeSelf();
    at = at->parentAutoSize.get();
  }
}

void AutoSize::resizeSelf() {
  engine::RectTransform* rect = rectTransform.get();
  if (!rect) return;
  float width = 0.f;
  float height = 0.f;
  const int children = rect->childCount();
  for (int i = 0; i < children; ++i) {
    engine::Transform* childTransform = rect->getChild(i);
    engine::SceneObject& child = childTransform->sceneObject();
    engine::RectTransform* childRect = child.rectTransform();
    if (!childRect || !child.activeSelf()) continue;
    // Fitters run before the size is read, so the sums see the fitted rect. A child that the
    // layout ignores is fitted too, but not counted.
    if (auto* fitter = child.getComponent<engine::ContentSizeFitter>()) {
      if (autoHorizontal) fitter->setLayoutHorizontal();
      if (autoVertical) fitter->setLayoutVertical();
    }
    if (engine::LayoutElement::ignores(child)) continue;
    float childWidth = childRect->rect().width;
    float childHeight = childRect->rect().height;
    if (hasLayoutSource(child)) {
      float preferredHeight = engine::LayoutUtility::preferredSize(*childRect, 1);
      // The preferred height decides for both axes: a 100 x 20 rect preferring 80 x 50 counts as
      // 80 x 50, while one preferring 120 x 20 stays 100 x 20.
      if (preferredHeight > childHeight) {
        childHeight = preferredHeight;
        childWidth = engine::LayoutUtility::preferredSize(*childRect, 0);
      }
    }
    // Both axes are summed: children of 100 x 20 and 50 x 30 give 150 x 50.
    width += childWidth;
    height += childHeight;
  }
  // Applies only without any child at all. If every child is inactive, the totals stay zero.
  if (children == 0) {
    bool preferred = hasLayoutSource(sceneObject());
    width = preferred ? engine::LayoutUtility::preferredSize(*rect, 0) : rect->rect().width;
    height = preferred ? engine::LayoutUtility::preferredSize(*rect, 1) : rect->rect().height;
  }
  if (engine::LayoutGroup* group = layoutGrop.get()) {
    height += static_cast<float>(group->padding().vertical());
    width += static_cast<float>(group->padding().horizontal());
  }
  if (autoHorizontal) rect->setSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
  if (autoVertical) rect->setSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
}

void AutoSize::Bind(engine::Binder<AutoSize>& b) {
  b.field("autoVertical", &AutoSize::autoVertical)
      .field("autoHorizontal", &AutoSize::autoHorizontal)
      .field("rectTransform", &AutoSize::rectTransform)
      .field("layoutGrop", &AutoSize::layoutGrop)
      .field("parentAutoSize", &AutoSize::parentAutoSize)
      .field("init", &AutoSize::init);
}
