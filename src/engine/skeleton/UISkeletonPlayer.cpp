#include "engine/skeleton/UISkeletonPlayer.h"

#include "engine/template/Binder.h"

namespace engine {

void UISkeletonPlayer::Bind(Binder<UISkeletonPlayer>& b) {
  bindSkeletonAnimation<UISkeletonPlayer>(b);
}

}  // namespace engine
