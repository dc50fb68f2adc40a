/*
 * Turns pointer and wheel input into positions of a content rect and moves it further on frames
 * without a drag. Input handlers compute a wanted anchored position, calculateOffset measures how
 * far it leaves a gap at an edge, and setContentAnchoredPosition writes the result. lateUpdate
 * then springs or glides the content, measures its speed during a drag and raises the event. The
 * edge arithmetic reads viewBounds_ and contentBounds_, both in the view's local space, so
 * updateBounds has to run before it and again after the content moves.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/RectUtility.h"

namespace engine {

namespace {

bool differs(const Rect& a, const Rect& b) {
  return a.min() != b.min() || a.size() != b.size();
}

}  // namespace

RectTransform& ScrollView::viewRect() const {
  RectTransform* v = viewport_.get();
  return v ? *v : rectTransform();
}

void ScrollView::updateBounds() {
  RectTransform& view = viewRect();
  viewBounds_ = view.rect();
  RectTransform* content = content_.get();
  if (!content) {
    contentBounds_ = Rect();
    return;
  }
  // The content's corners in the view's space.
  Matrix4x4 toView = view.worldToLocalMatrix();
  // Going through world corners takes in the content's own rotation and scale; the result is the
  // upright box around the four transformed corners.
  auto corners = content->getWorldCorners();
  // Inverted infinities make the first corner set both ends.
  Vector2 lo(math::Infinity, math::Infinity);
  Vector2 hi(math::NegativeInfinity, math::NegativeInfinity);
  for (const Vector3& c : corners) {
    Vector2 p = toVector2(toView.multiplyPoint3x4(c));
    lo = Vector2::min(lo, p);
    hi = Vector2::max(hi, p);
  }
  // Content smaller than the view counts as the view's size, grown about the content's pivot.
  Vector2 size = hi - lo;
  Vector2 centre = (lo + hi) * 0.5f;
  Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = viewBounds_.size()[axis] - size[axis];
    if (excess > 0.f) {
      // The pivot decides which side the added space goes to. With a view height of 100, a content
      // height of 40 and pivot y 1, the excess is 60 and the centre drops by 30, so the top edge
      // stays and the box grows downward.
      centre[axis] -= excess * (pivot[axis] - 0.5f);
      size[axis] = viewBounds_.size()[axis];
    }
  }
  contentBounds_ = Rect(centre - size * 0.5f, size);
}

// Expects bounds measured at the content's present position, with delta as the planned move from
// there. As updateBounds makes the content at least as large as the view, apart from rounding only
// one edge per axis can show a gap. For a view from 0 to 100 and content from -50 to 150, a delta
// of 70 puts the low edge at 20 and gives -20. A disabled axis gives 0.
Vector2 ScrollView::calculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Vector2 lo = contentBounds_.min() + delta;
  Vector2 hi = contentBounds_.max() + delta;
  bool enabled[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    float viewLo = viewBounds_.min()[axis];
    float viewHi = viewBounds_.max()[axis];
    if (axis == 0) {
      if (lo[axis] > viewLo) {
        offset[axis] = viewLo - lo[axis];
      } else if (hi[axis] < viewHi) {
        offset[axis] = viewHi - hi[axis];
      }
    } else {
      if (hi[axis] < viewHi) {
        offset[axis] = viewHi - hi[axis];
      } else if (lo[axis] > viewLo) {
        offset[axis] = viewLo - lo[axis];
      }
    }
  }
  return offset;
}

// The result grows with the overshoot but stays below viewSize: in a view of 100, an overshoot of
// 50 shows as about 21.6. The first test also keeps an empty view from dividing by zero.
float ScrollView::rubberDelta(float overStretching, float viewSize) {
  if (!(viewSize > 0.f)) return 0.f;
  return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
         math::sign(overStretching);
}

// A disabled axis takes the content's present coordinate, so callers may pass a full vector. The
// bounds are measured again after a move because later steps in the same frame read them.
void ScrollView::setContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.get();
  if (!content) return;
  Vector2 now = content->anchoredPosition();
  if (!horizontal_) position.x = now.x;
  if (!vertical_) position.y = now.y;
  if (position != now) {
    content->setAnchoredPosition(position);
    updateBounds();
  }
}

void ScrollView::updatePrevData() {
  RectTransform* content = content_.get();
  prevPosition_ = content ? content->anchoredPosition() : Vector2::zero();
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

// With content 300 long starting at -50 and a view of 100 starting at 0, the result is 50 / 200 =
// 0.25. It isn't clamped, so content pulled past an edge gives a value below 0 or above 1.
Vector2 ScrollView::normalizedPosition() {
  updateBounds();
  Vector2 n;
  for (int axis = 0; axis < 2; ++axis) {
    float contentSize = contentBounds_.size()[axis];
    float viewSize = viewBounds_.size()[axis];
    float viewLo = viewBounds_.min()[axis];
    float contentLo = contentBounds_.min()[axis];
    n[axis] = contentSize <= viewSize ? (viewLo > contentLo ? 1.f : 0.f)
                                      : (viewLo - contentLo) / (contentSize - viewSize);
  }
  return n;
}

void ScrollView::setNormalizedPosition(Vector2 position) {
  setNormalizedAlong(position.x, 0);
  setNormalizedAlong(position.y, 1);
}

// The inverse of normalizedPosition: 0.25 with 200 units hidden puts the content's low edge 50
// below the view's. It writes the local position directly, so it also moves an axis that is
// switched off for dragging.
void ScrollView::setNormalizedAlong(float value, int axis) {
  RectTransform* content = content_.get();
  if (!content) return;
  updateBounds();
  float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  float contentLo = viewBounds_.min()[axis] - value * hidden;
  Vector3 local = content->localPosition();
  float target = local[axis] + contentLo - contentBounds_.min()[axis];
  // Differences up to 0.01 are ignored, which leaves the content and its velocity untouched when
  // it is already there.
  if (std::fabs(local[axis] - target) > 0.01f) {
    local[axis] = target;
    content->setLocalPosition(local);
    velocity_[axis] = 0.f;
    updateBounds();
  }
}

void ScrollView::onInitializePotentialDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  // A press halts gliding content even if no drag follows.
  velocity_ = Vector2::zero();
}

void ScrollView::onBeginDrag(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
  updateBounds();
  pointerStartLocalCursor_ = Vector2::zero();
  // Measured from the press position, not the present one, so travel made before the drag began
  // still counts.
  ui::screenPointToLocalPointInRectangle(viewRect(), e.pressPosition, e.pressEventCamera(),
                                         pointerStartLocalCursor_);
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollView::onDrag(PointerEventData& e) {
  RectTransform* content = content_.get();
  if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!ui::screenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local)) return;
  updateBounds();
  // Worked out from the start of the drag each time, so resistance applied on one event doesn't
  // add up on the next.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  Vector2 offset = calculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    // The offset has just put the content back at the edge; subtracting the damped amount lets it
    // out again by less than the pointer asked for.
    if (offset.x != 0.f) position.x -= rubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0.f) position.y -= rubberDelta(offset.y, viewBounds_.height);
  }
  setContentAnchoredPosition(position);
}

void ScrollView::onEndDrag(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  // The velocity is kept, and lateUpdate carries it on as a glide.
  dragging_ = false;
}

void ScrollView::onScroll(PointerEventData& e) {
  RectTransform* content = content_.get();
  if (!isActiveAndEnabled() || !content) return;
  updateBounds();
  // y is negated because a wheel turned up has to move the content down.
  Vector2 turn(e.scrollDelta.x, -e.scrollDelta.y);
  if (vertical_ && !horizontal_) {
    if (std::fabs(turn.x) > std::fabs(turn.y)) turn.y = turn.x;
    turn.x = 0.f;
  } else if (horizontal_ && !vertical_) {
    if (std::fabs(turn.y) > std::fabs(turn.x)) turn.x = turn.y;
    turn.y = 0.f;
  }
  Vector2 position = content->anchoredPosition() + turn * scrollSensitivity_;
  // Elastic content may be wheeled past the edge here; lateUpdate brings it back.
  if (movementType_ == MovementType::Clamped)
    position += calculateOffset(position - content->anchoredPosition());
  setContentAnchoredPosition(position);
}

void ScrollView::onEnable() {
  updateBounds();
  // Starting from the present state keeps the first lateUpdate from reporting a change when
  // nothing has moved since.
  updatePrevData();
}

void ScrollView::onDisable() {
  // A re-enabled view starts at rest, and onDrag does nothing until another drag begins.
  dragging_ = false;
  velocity_ = Vector2::zero();
}

void ScrollView::lateUpdate() {
  RectTransform* content = content_.get();
  if (!content) return;
  updateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = calculateOffset(Vector2::zero());
  if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero()) && dt > 0.f) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // The spring is chosen per axis and only past an edge, so one axis can spring back while the
      // other still glides. It starts from the current velocity, so a glide runs into it without a
      // jump.
      if (movementType_ == MovementType::Elastic && offset[axis] != 0.f) {
        float speed = velocity_[axis];
        float at = content->anchoredPosition()[axis];
        position[axis] = math::smoothDamp(at, at + offset[axis], speed, elasticity_, math::Infinity, dt);
        if (std::fabs(speed) < 1.f) speed = 0.f;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed
        // of 1000 is down to 135 after one second however many frames that took.
        velocity_[axis] *= math::pow(decelerationRate_, dt);
        if (std::fabs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.f;
      }
    }
    if (movementType_ == MovementType::Clamped) {
      // The bounds still belong to the position before this frame's move, hence the difference as
      // delta.
      offset = calculateOffset(position - content->anchoredPosition());
      position += offset;
    }
    setContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0.f) {
    Vector2 moved = (content->anchoredPosition() - prevPosition_) / dt;
    // Blending evens out jerky pointer steps: at 60 frames per second the velocity goes about a
    // sixth of the way to the latest measurement.
    velocity_ = Vector2::lerp(velocity_, moved, dt * 10.f);
  }
  if (differs(viewBounds_, prevViewBounds_) || differs(contentBounds_, prevContentBounds_) ||
      content->anchoredPosition() != prevPosition_) {
    // The snapshot first: a listener that moves the content raises the event again next frame.
    Vector2 position = normalizedPosition();
    updatePrevData();
    onValueChanged.invoke(position);
  }
}

void ScrollView::Bind(Binder<ScrollView>& b) {
  b.field("content", &ScrollView::content_)
      .field("viewport", &ScrollView::viewport_)
      .field("horizontal", &ScrollView::horizontal_)
      .field("vertical", &ScrollView::vertical_)
      .field("movementType", &ScrollView::movementType_)
      .field("elasticity", &ScrollView::elasticity_)
      .field("inertia", &ScrollView::inertia_)
      .field("decelerationRate", &ScrollView::decelerationRate_)
      .field("scrollSensitivity", &ScrollView::scrollSensitivity_)
      .field("onValueChanged", &ScrollView::onValueChanged);
}

}  // namespace engine
