#include "engine/skeleton/SkeletonPlayer.h"

#include "engine/template/Binder.h"

namespace engine {

void SkeletonPlayer::Bind(Binder<SkeletonPlayer>& b) {
  bindSkeletonAnimation<SkeletonPlayer>(b);
  b.field("sortingOrder", &SkeletonPlayer::sortingOrder);
}

}  // namespace engine
