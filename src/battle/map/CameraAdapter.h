#pragma once
// Widens the battle camera on screens taller than the 1080 x 1920 design, so the visible width never
// drops below the design width.
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

namespace Orvane {

class CameraAdapter : public engine::Behaviour {
 public:
  // The orthographic size for a screen of that aspect (height / width), or `current` when it is not taller.
  static float AdaptedSize(float screenAspect, float current);

 protected:
  void awake() override;
  void start() override;

 private:
  engine::Handle<engine::Camera> _camera;
};

}  // namespace Orvane
