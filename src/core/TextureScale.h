#pragma once
// Texture combining for the map build: one image pasted centre on centre onto a copy of another.
#include <memory>

#include "engine/asset/Texture2D.h"

namespace Foundation {

class TextureScale {
 public:
  using Texture2D = engine::Texture2D;

  // A new RGBA32 texture without mip maps: BigTexture with SmallTexture pasted on its centre, at
  // (Big.width / 2 - Small.width / 2, Big.height / 2 - Small.height / 2). With alpha, the whole block is
  // replaced, transparent pixels included; without, only the small pixels whose alpha is not 0 replace
  // theirs (no blending). Small pixels that fall outside the big image are dropped. The inputs are never
  // changed; null, with an error logged, when either is missing.
  static std::shared_ptr<Texture2D> ComplexTwoTextures(const std::shared_ptr<Texture2D>& BigTexture,
                                                       const std::shared_ptr<Texture2D>& SmallTexture,
                                                       bool alpha);
  // The same paste into `big` itself, for a caller that owns it and would drop the copy anyway.
  static void PasteCentred(Texture2D& big, const Texture2D& small, bool alpha);
};

}  // namespace Foundation
