#pragma once
// Draws the running scene into a frame.
#include "engine/render/Frame.h"

namespace engine {
class SceneTree;
}

namespace engine::render {

class Renderer {
 public:
  virtual ~Renderer() = default;
  // The frame takes the screen's size.
  virtual void render(SceneTree& scene, Frame& frame) = 0;
};

}  // namespace engine::render
