/*
 * Keeps one state record per finger and drives it from press through move and drag to release.
 * Each touch is raycast first, and the front hit decides who gets the events. The record carries
 * the pressed, dragged and hovered objects from frame to frame as handles, because event handlers
 * may destroy objects at any step. Submit and cancel follow once the touches are handled.
 */
#include "engine/ui/PointerInput.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/KeySubmitCancel.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr double kDoubleClickSeconds = 0.3;

void clearPress(PointerEventData& p) {
  // Keeps the previous lastPress when the pressed object is gone or was already cleared; press
  // compares against it to count repeated clicks.
  if (p.pointerPress) p.lastPress = p.pointerPress;
  p.pointerPress = {};
  p.rawPointerPress = {};
}

// The deepest object that is a or above it and also b or above it.
SceneObject* commonRoot(SceneObject* a, SceneObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t = &a->transform(); t; t = t->parent()) {
    if (b->transform().isChildOf(t)) return &t->sceneObject();
  }
  return nullptr;
}

}  // namespace

// Finds the record for a finger or makes one. Records stay after the finger lifts, so click count
// and time carry over to its next touch. They are held by unique_ptr, so a returned reference
// stays valid when pointers_ grows.
PointerInput::Pointer& PointerInput::pointerFor(int id, EventSystem& system) {
  for (auto& p : pointers_) {
    if (p->data.pointerId == id) {
      p->data.eventSystem = &system;
      return *p;
    }
  }
  pointers_.push_back(std::make_unique<Pointer>());
  Pointer& made = *pointers_.back();
  made.data.pointerId = id;
  made.data.eventSystem = &system;
  return made;
}

const PointerEventData* PointerInput::pointer(int pointerId) const {
  for (const auto& p : pointers_) {
    if (p->data.pointerId == pointerId && p->down) return &p->data;
  }
  return nullptr;
}

bool PointerInput::isPointerOverUi(int pointerId) const {
  for (const auto& p : pointers_) {
    // A negative id asks about every finger that is down.
    if (!p->down || (pointerId >= 0 && p->data.pointerId != pointerId)) continue;
    if (p->data.pointerCurrentRaycast.object) return true;
  }
  return false;
}

void PointerInput::process(EventSystem& system) {
  Engine* engine = Engine::current();
  if (!engine) return;
  // A handler may destroy this module, so the handle is tested before each touch and before submit
  // and cancel.
  Handle<PointerInput> alive(this);
  const std::vector<Touch>& touches = engine->input().touches();
  for (size_t i = 0; i < touches.size() && alive; ++i) handleTouch(touches[i], system);
  if (alive) deliverSubmitAndCancel(system);
}

void PointerInput::handleTouch(const Touch& touch, EventSystem& system) {
  bool pressed = touch.phase == TouchPhase::Began;
  bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  Pointer& pointer = pointerFor(touch.fingerId, system);
  if (!pressed && !pointer.down) return;  // began before this module was live
  PointerEventData& p = pointer.data;
  p.used = false;
  p.button = InputButton::Left;
  // A new touch has no movement yet; the stored position belongs to the finger's previous touch.
  p.delta = pressed ? Vector2::zero() : touch.position - p.position;
  p.position = touch.position;
  system.raycastAll(p, hits_);
  p.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  SceneObject* hit = p.pointerCurrentRaycast.object.get();
  if (pressed) {
    // Set before press and cleared after release, so handlers called from either can still find
    // this pointer through pointer().
    pointer.down = true;
    press(p, hit, system);
  }
  if (released) {
    release(p, hit, touch.phase == TouchPhase::Canceled);
    pointer.down = false;
    return;
  }
  // Read from the handle again, since a press handler may have destroyed the object that was hit.
  move(p, p.pointerCurrentRaycast.object.get());
  drag(p, system);
}

void PointerInput::press(PointerEventData& p, SceneObject* hit, EventSystem& system) {
  p.eligibleForClick = true;
  p.delta = Vector2::zero();
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressPosition = p.position;
  p.pointerPressRaycast = p.pointerCurrentRaycast;
  // Touching something that is not the selection's handler drops the selection.
  if (events::getEventHandler<SelectHandler>(hit) != system.selected()) system.setSelected(nullptr);
  if (p.pointerEnter.get() != hit) exitAndEnter(p, hit);

  SceneObject* pressed = events::executeHierarchy<PointerDownHandler>(hit, p);
  // An object that handles clicks but not downs still becomes the pressed one, otherwise release
  // could not click it.
  if (!pressed) pressed = events::getEventHandler<PointerClickHandler>(hit);
  double now = Engine::current()->timeState().unscaledTime;
  // The time runs from the previous press, not its release. Presses on one object at 1.0 and 1.2 s
  // count 1 and 2; another at 1.6 s starts again at 1.
  bool repeat = pressed && p.lastPress.get() == pressed && now - p.clickTime < kDoubleClickSeconds;
  p.clickCount = repeat ? p.clickCount + 1 : 1;
  p.clickTime = now;
  p.pointerPress = Handle<SceneObject>(pressed);
  p.rawPointerPress = Handle<SceneObject>(hit);
  // The drag handler can be a different object from the pressed one; drag then decides which of
  // them keeps the touch.
  p.pointerDrag = Handle<SceneObject>(events::getEventHandler<DragHandler>(hit));
  if (SceneObject* dragged = p.pointerDrag.get()) events::execute<InitializePotentialDragHandler>(dragged, p);

  if (UiSystem* ui = UiSystem::current()) {
    UiSystem::PointerTrace& trace = ui->trace(p.pointerId);
    // Each press starts a fresh trace for its finger; release adds the clicked object if a click
    // happens.
    trace = UiSystem::PointerTrace{};
    trace.pointerId = p.pointerId;
    trace.pressFrame = Engine::current()->timeState().frameCount;
    trace.hit = p.rawPointerPress;
    trace.handler = p.pointerPress;
    if (hit) trace.hitPath = scenePath(*hit);
    if (pressed) trace.handlerPath = scenePath(*pressed);
  }
}

void PointerInput::move(PointerEventData& p, SceneObject* hit) {
  if (p.pointerEnter.get() != hit) exitAndEnter(p, hit);
}

void PointerInput::drag(PointerEventData& p, EventSystem& system) {
  SceneObject* dragged = p.pointerDrag.get();
  if (!p.isPointerMoving() || !dragged) return;
  if (!p.dragging) {
    float threshold = static_cast<float>(system.pixelDragThreshold());
    // Distance is measured from the press position, so slow movement adds up. With a threshold of
    // 10, an offset of (6, 8) is just enough.
    bool far = (p.pressPosition - p.position).sqrMagnitude() >= threshold * threshold;
    if (!p.useDragThreshold || far) {
      events::execute<BeginDragHandler>(dragged, p);
      p.dragging = true;
    }
  }
  if (!p.dragging) return;
  // A drag by another object ends the press and rules out the click. When one object handles both,
  // the press stays and a click can still follow the drag.
  if (p.pointerPress.get() != p.pointerDrag.get()) {
    events::execute<PointerUpHandler>(p.pointerPress.get(), p);
    p.eligibleForClick = false;
    clearPress(p);
  }
  // Fetched anew because the begin-drag or up handler may have destroyed the dragged object.
  events::execute<DragHandler>(p.pointerDrag.get(), p);
}

void PointerInput::release(PointerEventData& p, SceneObject* hit, bool cancelled) {
  SceneObject* pressed = p.pointerPress.get();
  events::execute<PointerUpHandler>(pressed, p);
  // The up handler may have destroyed the pressed object, so the handle is read again before the
  // click.
  pressed = p.pointerPress.get();
  if (!cancelled && pressed && p.eligibleForClick &&
      events::getEventHandler<PointerClickHandler>(hit) == pressed) {
    events::execute<PointerClickHandler>(pressed, p);
    if (UiSystem* ui = UiSystem::current()) {
      UiSystem::PointerTrace& trace = ui->trace(p.pointerId);
      trace.clicked = Handle<SceneObject>(pressed);
      trace.clickedPath = scenePath(*pressed);
    }
  }
  // Taken before drop. pointerDrag stays set through drop and end drag, so both handlers can see
  // what was dragged; a cancelled touch still gets its end drag.
  bool wasDragging = p.dragging && p.pointerDrag;
  if (!cancelled && wasDragging)
    events::executeHierarchy<DropHandler>(p.pointerCurrentRaycast.object.get(), p);
  p.eligibleForClick = false;
  clearPress(p);
  if (wasDragging) events::execute<EndDragHandler>(p.pointerDrag.get(), p);
  p.dragging = false;
  p.pointerDrag = {};
  // A finger that lifts leaves everything it was over.
  exitAndEnter(p, nullptr);
}

void PointerInput::exitAndEnter(PointerEventData& p, SceneObject* newEnter) {
  if (!newEnter || !p.pointerEnter) {
    // Takes the whole hover list before any exit handler runs, leaving p.hovered empty. This also
    // covers a destroyed pointerEnter whose parents are still listed as hovered.
    leaving_.swap(p.hovered);
    for (const auto& h : leaving_) events::execute<PointerExitHandler>(h.get(), p);
    leaving_.clear();
    if (!newEnter) {
      p.pointerEnter = {};
      return;
    }
  }
  SceneObject* old = p.pointerEnter.get();
  if (old == newEnter) return;
  // Objects from the common root upwards stay hovered and get no event. Moving between two buttons
  // of one panel exits the first and enters the second, but not the panel. Without a common root
  // both chains run to the top.
  SceneObject* root = commonRoot(old, newEnter);
  for (Transform* t = old ? &old->transform() : nullptr; t && &t->sceneObject() != root; t = t->parent()) {
    SceneObject& leaving = t->sceneObject();
    events::execute<PointerExitHandler>(&leaving, p);
    std::erase(p.hovered, Handle<SceneObject>(&leaving));
  }
  p.pointerEnter = Handle<SceneObject>(newEnter);
  for (Transform* t = &newEnter->transform(); t && &t->sceneObject() != root; t = t->parent()) {
    SceneObject& entering = t->sceneObject();
    events::execute<PointerEnterHandler>(&entering, p);
    p.hovered.push_back(Handle<SceneObject>(&entering));
  }
}

}  // namespace engine
