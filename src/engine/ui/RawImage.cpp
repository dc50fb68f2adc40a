#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Bind(Binder<RawImage>& b) {
  b.field("texture", &RawImage::texture_).field("uvRect", &RawImage::uvRect_);
}

}  // namespace engine
