/*
 * Waits for a requested frame, records a sticking height once the layout has settled, and from
 * then on compares the original parent's height with it on every update. The header changes
 * parents only when the outcome of that comparison flips. The request comes straight from awake(),
 * or from the panel's AfterOpen event if a panel is set.
 */
#include "ui/AutoStickToTop.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "ui/UIPanel.h"

namespace UIFramework {

void AutoStickToTop::awake() {
  UIPanel* panel = releatePanel.get();
  if (!panel) {
    RequestSetUp();
    return;
  }
  // The listener holds a handle instead of `this`, so an event raised after this object is gone
  // does nothing.
  engine::Handle<AutoStickToTop> self(this);
  afterOpenListener_ = panel->AfterOpen.addListener([self] {
    if (AutoStickToTop* live = self.get()) live->RequestSetUp();
  });
}

void AutoStickToTop::onDestroy() {
  // Zero means that no listener was added, and the panel may have been destroyed first.
  if (UIPanel* panel = releatePanel.get(); panel && afterOpenListener_ != 0)
    panel->AfterOpen.removeListener(afterOpenListener_);
  afterOpenListener_ = 0;
}

void AutoStickToTop::RequestSetUp() {
  setUpFrame_ = engine::Time::frameCount() + 1;
}

void AutoStickToTop::update() {
  if (setUpFrame_ >= 0 && engine::Time::frameCount() >= setUpFrame_) {
    setUpFrame_ = -1;
    SetUp();
  }
  if (_bInit) Follow();
}

void AutoStickToTop::SetUp() {
  engine::RectTransform* header = target.get();
  if (!header) return;
  _autoStickToTopPanel = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
  engine::Transform* origin = header->parent();
  _originParent = engine::Handle<engine::Transform>(origin);
  auto* originRect = dynamic_cast<engine::RectTransform*>(origin);
  float originAnchoredY = originRect ? originRect->anchoredPosition().y : 0.f;
  // Taking off the parent's anchored offset removes any scrolling already done: a header 40 high
  // gives 480 both at 500 with offset 0 and at 530 with offset 30.
  _topY = header->position().y - originAnchoredY - header->rect().height * 0.5f;
  _bInit = true;
}

void AutoStickToTop::Follow() {
  engine::RectTransform* header = target.get();
  engine::RectTransform* panel = _autoStickToTopPanel.get();
  engine::Transform* origin = _originParent.get();
  if (!header || !panel || !origin) return;
  bool stick = origin->position().y >= _topY;
  // Without this exit the header would be reparented and repositioned on every update.
  if (stick == _bStickToTop) return;
  _bStickToTop = stick;
  header->setParent(stick ? static_cast<engine::Transform*>(panel) : origin, true);
  header->setAnchoredPosition(engine::Vector2::zero());
}

void AutoStickToTop::Bind(engine::Binder<AutoStickToTop>& b) {
  b.field("releatePanel", &AutoStickToTop::releatePanel).field("target", &AutoStickToTop::target);
}

}  // namespace UIFramework
