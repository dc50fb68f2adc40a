#pragma once
// Children side by side, left to right (right to left when reversed).
#include "engine/ui/LinearLayout.h"

namespace engine {

class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(false) {}
  void calculateLayoutInputHorizontal() override {
    LayoutGroup::calculateLayoutInputHorizontal();
    calculateAlongAxis(0);
  }
  void calculateLayoutInputVertical() override { calculateAlongAxis(1); }
  void setLayoutHorizontal() override { setChildrenAlongAxis(0); }
  void setLayoutVertical() override { setChildrenAlongAxis(1); }
};

}  // namespace engine
