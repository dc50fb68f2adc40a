#pragma once
// Keeps the 2D box collider on its object covering its rect, whatever the pivot: on start and on every
// size change.
#include "engine/scene/Behaviour.h"

class Rect2DColliderResizer : public engine::Behaviour {
 protected:
  void start() override { Resize(); }
  void onRectSizeChanged() override { Resize(); }

 private:
  void Resize();
};
