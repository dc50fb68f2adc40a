#pragma once
// Texture combining for the map build: one image pasted centre on centre onto a copy of another; and the
// plain resizes and copies a tool or a test may want beside it.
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

  // A new RGBA32 texture of the target size, each pixel read at its centre through the source's own
  // bilinear sampler, so the same size gives an exact copy. Null, with an error logged, for a missing
  // source or a size outside 1..Texture2D::kMaxSide.
  static std::shared_ptr<Texture2D> ScaleTexture(const std::shared_ptr<Texture2D>& source, int targetWidth,
                                                 int targetHeight);
  // The layer resampler's bilinear resize, untinted (corner pixels map onto corner pixels); main thread
  // only, as the resampler.
  static std::shared_ptr<Texture2D> ScaleTextureBilinear(const std::shared_ptr<Texture2D>& source,
                                                         int targetWidth, int targetHeight);
  // A readable copy of the source: same size, format and pixels. Every texture here keeps its pixels on
  // the CPU, so no render target is needed to read them back.
  static std::shared_ptr<Texture2D> DeCompress(const std::shared_ptr<Texture2D>& source);
  // A copy in another pixel format, keeping what that format holds: RGB24 drops alpha (opaque), Alpha8
  // keeps only alpha (white colour), RGBA32 and ARGB32 keep everything.
  static std::shared_ptr<Texture2D> ChangeFormat(const std::shared_ptr<Texture2D>& source,
                                                 engine::TextureFormat newFormat);
};

}  // namespace Foundation
