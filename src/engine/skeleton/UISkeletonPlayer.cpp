/*
 * Turns the skeleton into quads placed by the object's world matrix. The view's alpha scales a
 * local copy of the colour, so fading a view leaves the graphic's own colour untouched.
 */
#include "engine/skeleton/UISkeletonPlayer.h"

#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonDrawing.h"
#include "engine/template/Binder.h"

namespace engine {

void UISkeletonPlayer::Bind(Binder<UISkeletonPlayer>& b) {
  bindSkeletonAnimation<UISkeletonPlayer>(b);
}

}  // namespace engine

namespace engine {

void UISkeletonPlayer::collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const {
  Color tint = color();
  tint.a *= view.alpha;
  for (render::Quad& q : skeletonQuads(skeleton(), transform().localToWorldMatrix(), tint))
    add(out, view, std::move(q));
}

}  // namespace engine
