#pragma once
// A click (left button or touch) on an active, interactable button invokes onClick.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  void onPointerClick(PointerEventData& e) override;

  static void Bind(Binder<Button>& b);
};

}  // namespace engine
