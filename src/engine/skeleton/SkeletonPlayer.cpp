/*
 * Binds the shared animation fields plus the sorting order, and turns the current skeleton into
 * draw items, placed by the transform's world matrix and faded by the view's alpha through the
 * tint.
 */
#include "engine/skeleton/SkeletonPlayer.h"

#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonDrawing.h"
#include "engine/template/Binder.h"

namespace engine {

void SkeletonPlayer::Bind(Binder<SkeletonPlayer>& b) {
  bindSkeletonAnimation<SkeletonPlayer>(b);
  b.field("sortingOrder", &SkeletonPlayer::sortingOrder);
}

}  // namespace engine

namespace engine {

void SkeletonPlayer::collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const {
  Color tint = Color::white();
  tint.a *= view.alpha;
  for (render::Quad& q : skeletonQuads(skeleton(), transform().localToWorldMatrix(), tint))
    add(out, view, std::move(q));
}

}  // namespace engine
