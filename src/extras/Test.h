#pragma once
// A sample component that saves what the camera on its object sees.
#include <memory>

#include "engine/asset/Texture2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"

namespace PelkFramework {

class Test : public engine::Behaviour {
 public:
  // The camera renders once into a new screen-sized target, which stays its target (so it no longer
  // draws on the screen); the bottom-left 300 x 300 pixels go to "<data folder>/CameraScreenShot.png",
  // whose path is logged first. False (and a warning) without a camera or when the file is not written.
  bool CameraScreenShot();

  std::shared_ptr<engine::Texture2D> _tex;
  engine::SpriteRenderer* _sp = nullptr;
  int _mWidth = 0;
  int _mHeight = 0;
};

}  // namespace PelkFramework
