#pragma once
// A stand-in for the screen blur behind pop-ups: until the renderer can read the screen back, the blurred
// picture is one grey texel, the same every time.
#include <memory>

#include "engine/asset/Texture2D.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class BlurEffect : public UiBehaviour {
 public:
  const std::shared_ptr<Texture2D>& finalTexture();
  bool hasFinalTexture() const { return texture_ != nullptr; }
  // Drops the picture; the next read blurs afresh.
  void clearFinalTexture() { texture_.reset(); }

 private:
  std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
