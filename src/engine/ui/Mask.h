#pragma once
// Clips its subtree to its rect, for drawing and for hits. showMaskGraphic says whether the mask's own
// graphic is drawn.
#include "engine/template/Binder.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Mask : public UiBehaviour {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void setShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

  static void Bind(Binder<Mask>& b);

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
