#pragma once
// What the main page and the guide page (its reduced copy) do alike when they are created: the top bar
// pushed below a notch, buttons and touch areas bound to the page's handlers, and the guide finger's tap.
#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/EventTriggerListener.h"

namespace PageCommon {

// Keeps the top bar inside the safe area of a page drawn at designHeight design units.
void FitTopBar(engine::RectTransform* top, float designHeight);

// The button calls the page's handler while the page lives.
template <class Page>
void BindClick(Page& page, const engine::Handle<engine::Button>& button, void (Page::*handler)()) {
  engine::Button* b = button.get();
  if (!b) return;
  engine::Handle<Page> self(&page);
  b->onClick.addListener([self, handler] {
    if (Page* p = self.get()) (p->*handler)();
  });
}

// A touch on the object calls the page's handler while the page lives.
template <class Page>
void BindTouch(Page& page, engine::SceneObject* target, void (Page::*handler)()) {
  if (!target) return;
  engine::Handle<Page> self(&page);
  EventTriggerListener::Get(target)->SetEventHandle(
      EnumTouchEventType::OnClick,
      OnTouchEventHandle::Of(
          &page, [self, handler](engine::SceneObject*, engine::BaseEventData*, const TouchParams&) {
            if (Page* p = self.get()) (p->*handler)();
          }));
}

// The finger's tap, up-left then down-right, looped on unscaled time so that it moves while a step holds
// the game at time scale 0; pauseSeconds rests between taps. Replaces the finger's running tap.
void PlayFingerGoAnim(engine::SceneObject* finger, engine::Sequence& sequence, float pauseSeconds);

}  // namespace PageCommon
