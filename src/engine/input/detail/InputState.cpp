/*
 * Turns queued raw events into one frame's steady view of touches, keys, buttons, axes and text.
 * apply() fixes the order: beginFrame() clears the last frame's edges and carries out postponed
 * releases, the events then change the tracked state, and the settle steps derive what the getters
 * read. A press and release arriving in the same frame are spread over two, through pendingEnd for
 * touches and the deferred lists for keys and buttons, so code that polls once a frame still sees
 * a quick tap.
 */
#include "engine/input/detail/InputState.h"

#include <algorithm>
#include <utility>

namespace engine {

// A finger whose end is showing or waiting is not live, so a new down with the same id starts a
// second entry. The pointer leads into tracked_ and does not survive a push_back.
InputState::TrackedTouch* InputState::liveTouch(int finger) {
  for (auto& t : tracked_) {
    if (t.touch.fingerId == finger && !ending(t.touch.phase) && t.pendingEnd == TouchPhase::Began) return &t;
  }
  return nullptr;
}

void InputState::apply(float unscaledDt) {
  beginFrame();
  for (const InputEvent& e : queue_.take()) applyEvent(e);
  settleTouches(unscaledDt);
  settleButtons();
  settleAxes(unscaledDt);
}

float InputState::rawHorizontal() const {
  const bool right = key(KeyCode::D) || key(KeyCode::RightArrow);
  const bool left = key(KeyCode::A) || key(KeyCode::LeftArrow);
  return static_cast<float>(static_cast<int>(right) - static_cast<int>(left));
}

float InputState::rawVertical() const {
  const bool up = key(KeyCode::W) || key(KeyCode::UpArrow);
  const bool down = key(KeyCode::S) || key(KeyCode::DownArrow);
  return static_cast<float>(static_cast<int>(up) - static_cast<int>(down));
}

// Each step is limited to 3 * dt and clamped at the target. At dt 0.02 the value climbs 0, 0.06,
// 0.12 and reaches 1 after a third of a second; going from 0.8 towards -1 it restarts at 0 and
// gives -0.06.
void InputState::settleAxes(float unscaledDt) {
  auto smooth = [unscaledDt](float value, float target) {
    if (target != 0.f && value != 0.f && (target > 0.f) != (value > 0.f)) value = 0.f;  // snap on reversal
    const float step = 3.f * unscaledDt;
    if (target > value) return std::min(target, value + step);
    return std::max(target, value - step);
  };
  smoothHorizontal_ = smooth(smoothHorizontal_, rawHorizontal());
  smoothVertical_ = smooth(smoothVertical_, rawVertical());
}

std::optional<float> InputState::axisRaw(std::string_view name) const {
  if (name == "Horizontal") return rawHorizontal();
  if (name == "Vertical") return rawVertical();
  if (name == "Mouse ScrollWheel") return scroll_.y;
  return std::nullopt;
}

std::optional<float> InputState::axis(std::string_view name) const {
  if (name == "Horizontal") return smoothHorizontal_;
  if (name == "Vertical") return smoothVertical_;
  if (name == "Mouse ScrollWheel") return scroll_.y;
  return std::nullopt;
}

void InputState::beginFrame() {
  // These touches showed their end for a full frame already; they leave before new events come in.
  std::erase_if(tracked_, [](const TrackedTouch& t) { return ending(t.touch.phase); });
  for (auto& t : tracked_) {
    t.fresh = false;
    // A postponed end becomes this frame's phase. liveTouch() skips the touch from here on, so
    // this frame's events cannot alter it.
    if (t.pendingEnd != TouchPhase::Began) {
      t.touch.phase = t.pendingEnd;
      t.touch.position = t.pendingEndPosition;
      t.pendingEnd = TouchPhase::Began;
    } else {
      t.touch.phase = TouchPhase::Stationary;
    }
  }
  keysDown_.clear();
  keysUp_.clear();
  scroll_ = {};
  typed_.clear();
  // Must follow the clearing of keysUp_, or the postponed release would be wiped before anyone
  // read it.
  for (KeyCode k : std::exchange(deferredKeyUps_, {})) {
    if (keysHeld_.erase(k)) keysUp_.insert(k);
  }
  // held_ still has last frame's result here; settleButtons() recomputes it later, and the
  // difference between the two arrays gives the down and up edges.
  std::copy(std::begin(held_), std::end(held_), std::begin(heldBefore_));
  for (int b : std::exchange(deferredButtonUps_, {})) ownButtons_[b] = false;
}

// A null position, as for a cancel, keeps the last known one.
void InputState::endTouch(int finger, TouchPhase how, const Vector2* at) {
  TrackedTouch* t = liveTouch(finger);
  if (!t) return;
  Vector2 where = at ? *at : t->touch.position;
  if (t->fresh) {
    // Every touch shows Began for at least one frame; the end waits for the next.
    t->pendingEnd = how;
    t->pendingEndPosition = where;
    return;
  }
  t->touch.phase = how;
  t->touch.position = where;
}

void InputState::applyEvent(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::TouchDown:
      if (TrackedTouch* t = liveTouch(e.id)) {
        t->touch.position = e.position;  // a repeated down of a finger already down is a move
      } else {
        TrackedTouch added;
        added.touch = Touch{e.id, e.position, {}, 0.f, 1, TouchPhase::Began};
        added.lastFramePosition = e.position;
        added.fresh = true;
        tracked_.push_back(added);
      }
      break;
    case InputEvent::Kind::TouchMove:
      if (TrackedTouch* t = liveTouch(e.id)) t->touch.position = e.position;
      break;
    case InputEvent::Kind::TouchUp:
      endTouch(e.id, TouchPhase::Ended, &e.position);
      break;
    case InputEvent::Kind::TouchCancel:
      endTouch(e.id, TouchPhase::Canceled, nullptr);
      break;
    case InputEvent::Kind::KeyDown: {
      auto k = static_cast<KeyCode>(e.id);
      // A new press withdraws a waiting release, so down, up, down within one frame leaves the key
      // held.
      std::erase(deferredKeyUps_, k);
      // A repeated down of a held key inserts nothing and therefore gives no second keyDown.
      if (keysHeld_.insert(k).second) keysDown_.insert(k);
      break;
    }
    case InputEvent::Kind::KeyUp: {
      auto k = static_cast<KeyCode>(e.id);
      if (keysDown_.contains(k)) {
        deferredKeyUps_.push_back(k);  // pressed this frame: it reads as released next frame
      } else if (keysHeld_.erase(k)) {
        keysUp_.insert(k);
      }
      break;
    }
    case InputEvent::Kind::MouseMove:
      mouse_ = e.position;
      break;
    case InputEvent::Kind::Scroll:
      // Several wheel events in a frame add up.
      scroll_ = scroll_ + e.position;
      break;
    case InputEvent::Kind::Text:
      typed_ += e.text;
      break;
    case InputEvent::Kind::MouseButton:
      // The id indexes fixed arrays below, so other buttons are ignored.
      if (!valid(e.id)) break;
      // A button that is down now but was not held last frame was pressed in this one, so its
      // release waits. For button 0, a touch held last frame counts as held too.
      if (e.down) {
        std::erase(deferredButtonUps_, e.id);
        ownButtons_[e.id] = true;
      } else if (ownButtons_[e.id] && !heldBefore_[e.id]) {
        deferredButtonUps_.push_back(e.id);
      } else {
        ownButtons_[e.id] = false;
      }
      break;
    default:
      break;
  }
}

// Only the net movement of the frame counts: from x 10 to 14 and back to 12 gives a delta of 2,
// and a return to 10 stays Stationary. Began and the end phases are kept even when the position
// changed.
void InputState::settleTouches(float unscaledDt) {
  touches_.clear();
  for (auto& t : tracked_) {
    Touch& touch = t.touch;
    touch.deltaPosition =
        Vector2(touch.position.x - t.lastFramePosition.x, touch.position.y - t.lastFramePosition.y);
    touch.deltaTime = unscaledDt;
    if (touch.phase == TouchPhase::Stationary && !t.fresh &&
        (touch.position.x != t.lastFramePosition.x || touch.position.y != t.lastFramePosition.y)) {
      touch.phase = TouchPhase::Moved;
    }
    t.lastFramePosition = touch.position;
    touches_.push_back(touch);
  }
}

void InputState::settleButtons() {
  bool touching = std::any_of(tracked_.begin(), tracked_.end(),
                              [](const TrackedTouch& t) { return !ending(t.touch.phase); });
  // An ending touch no longer holds button 0, so its up edge falls in the frame that shows the
  // end, unless another finger or the mouse button is still down.
  for (int b = 0; b < kMouseButtons; ++b) held_[b] = ownButtons_[b] || (b == 0 && touching);
}

Vector3 InputState::mousePosition() const {
  // touches_ includes a touch that ends this frame, so the position read together with the
  // button's release is still the finger's.
  Vector2 p = touches_.empty() ? mouse_ : touches_.front().position;
  return Vector3(p.x, p.y, 0.f);
}

bool InputState::anyKey() const {
  return !keysHeld_.empty() || std::any_of(std::begin(held_), std::end(held_), [](bool h) { return h; });
}

// Goes through mouseButtonDown(), so a first touch counts as a key press as well.
bool InputState::anyKeyDown() const {
  if (!keysDown_.empty()) return true;
  for (int b = 0; b < kMouseButtons; ++b) {
    if (mouseButtonDown(b)) return true;
  }
  return false;
}

}  // namespace engine
