#pragma once
// Where the game hears from; its volume and pause are global, as on the device.
#include "engine/scene/Component.h"

namespace engine {

class AudioListener final : public Component {
 public:
  static float volume();
  // Clamped to [0, 1]; every write is recorded.
  static void setVolume(float volume);
  static bool pause();
  static void setPause(bool paused);

 protected:
  const void* uniqueKind() const override;
};

}  // namespace engine
