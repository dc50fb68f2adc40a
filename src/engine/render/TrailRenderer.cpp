/*
 * Binds the trail's two public settings; the clear count stays unbound.
 */
#include "engine/render/TrailRenderer.h"

namespace engine {

void TrailRenderer::Bind(Binder<TrailRenderer>& b) {
  b.field("time", &TrailRenderer::time).field("emitting", &TrailRenderer::emitting);
}

}  // namespace engine
