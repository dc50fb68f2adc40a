#pragma once
// Children one below the other, top to bottom (bottom to top when reversed).
#include "engine/ui/LinearLayout.h"

namespace engine {

class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(true) {}
  void calculateLayoutInputHorizontal() override {
    LayoutGroup::calculateLayoutInputHorizontal();
    calculateAlongAxis(0);
  }
  void calculateLayoutInputVertical() override { calculateAlongAxis(1); }
  void setLayoutHorizontal() override { setChildrenAlongAxis(0); }
  void setLayoutVertical() override { setChildrenAlongAxis(1); }
};

}  // namespace engine
