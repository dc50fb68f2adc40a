#pragma once
// A content rect dragged inside a viewport. A drag moves the content by the pointer's travel since the
// press; Elastic lets it overshoot with resistance and springs it back (smoothDamp on unscaled time),
// Clamped stops it at the edges; after a drag the velocity decays by decelerationRate^dt and stops below
// 1 unit/s. In lateUpdate, whenever the content position or size or the view size changed since the last
// one, onValueChanged gets the normalized position once. The wheel moves it by scrollSensitivity per turn.
#include <utility>

#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/template/Binder.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollView : public UiBehaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  UiEvent<Vector2> onValueChanged;

  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* rt) { content_ = Handle<RectTransform>(rt); }
  // Null: the scroll view's own rect.
  RectTransform* viewport() const { return viewport_.get(); }
  void setViewport(RectTransform* rt) { viewport_ = Handle<RectTransform>(rt); }
  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void setVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movementType_; }
  void setMovementType(MovementType type) { movementType_ = type; }
  float elasticity() const { return elasticity_; }
  void setElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void setInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(float rate) { decelerationRate_ = rate; }
  Vector2 velocity() const { return velocity_; }
  void setVelocity(Vector2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = Vector2::zero(); }
  bool isDragging() const { return dragging_; }
  // Content units per unit of wheel turn.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void setScrollSensitivity(float units) { scrollSensitivity_ = units; }

  // 0 at the left or bottom end of the content, 1 at the right or top.
  Vector2 normalizedPosition();
  void setNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float v) { setNormalizedAlong(v, 0); }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float v) { setNormalizedAlong(v, 1); }

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;
  // The wheel moves the content at once (a wheel up shows what is above); a vertical-only view takes the
  // larger of the two turns.
  void onScroll(PointerEventData& e) override;

  static void Bind(Binder<ScrollView>& b);

 protected:
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  // Moves the content on the enabled axes only.
  virtual void setContentAnchoredPosition(Vector2 position);
  Vector2 contentStartPosition() const { return contentStartPosition_; }
  void setContentStartPosition(Vector2 p) { contentStartPosition_ = p; }
  // Takes the snapshot that the next lateUpdate compares with.
  void updatePrevData();
  RectTransform& viewRect() const;
  void updateBounds();
  // How far the content, moved by delta, must go back to sit inside the view (zero when Unrestricted).
  Vector2 calculateOffset(Vector2 delta) const;
  // The elastic resistance: (1 - 1 / (|over| * 0.55 / view + 1)) * view * sign(over).
  static float rubberDelta(float overStretching, float viewSize);

 private:
  void setNormalizedAlong(float value, int axis);

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1.f;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Rect viewBounds_;
  Rect contentBounds_;
  Vector2 prevPosition_;
  Rect prevViewBounds_;
  Rect prevContentBounds_;
};

template <>
struct EnumNames<MovementType> {
  static constexpr std::pair<MovementType, std::string_view> entries[] = {
      {MovementType::Unrestricted, "Unrestricted"},
      {MovementType::Elastic, "Elastic"},
      {MovementType::Clamped, "Clamped"}};
};

}  // namespace engine
