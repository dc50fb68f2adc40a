/*
 * Makes a 1x1 opaque grey texture on the first request and returns that same one until it is
 * cleared.
 */
#include "engine/ui/BlurEffect.h"

namespace engine {

const std::shared_ptr<Texture2D>& BlurEffect::finalTexture() {
  if (!texture_) {
    texture_ = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    texture_->setPixel(0, 0, Color(0.5f, 0.5f, 0.5f, 1.f));
    texture_->apply(false);
  }
  return texture_;
}

}  // namespace engine
