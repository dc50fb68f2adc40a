#pragma once
// The base of the widgets: interactable (its own flag and every canvas group up the chain), a
// transition for drawing, the target graphic, and the pointer state. The pointer handlers are virtual;
// subclasses call the base first.
#include <utility>

#include "engine/core/Handle.h"
#include "engine/template/Binder.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

enum class SelectableTransition : int { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

class Selectable : public UiBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // The own flag and every enabled canvas group up to one that ignores its parents.
  bool isInteractable() const;
  SelectableTransition transition() const { return transition_; }
  void setTransition(SelectableTransition t) { transition_ = t; }
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void setTargetGraphic(Graphic* graphic) { targetGraphic_ = Handle<Graphic>(graphic); }

  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }
  bool hasSelection() const { return selected_; }

  // A press selects an interactable widget.
  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onPointerEnter(PointerEventData& e) override;
  void onPointerExit(PointerEventData& e) override;
  void onSelect(BaseEventData& e) override;
  void onDeselect(BaseEventData& e) override;

  static void Bind(Binder<Selectable>& b);

 protected:
  void onDisable() override;

 private:
  bool interactable_ = true;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  Handle<Graphic> targetGraphic_;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool selected_ = false;
};

template <>
struct EnumNames<SelectableTransition> {
  static constexpr std::pair<SelectableTransition, std::string_view> entries[] = {
      {SelectableTransition::None, "None"},
      {SelectableTransition::ColorTint, "ColorTint"},
      {SelectableTransition::SpriteSwap, "SpriteSwap"},
      {SelectableTransition::Animation, "Animation"}};
};

}  // namespace engine
