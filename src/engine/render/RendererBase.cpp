/*
 * Manages a renderer's material, default bounds and bound fields. The material stays shared until
 * material() first clones it.
 */
#include "engine/render/RendererBase.h"

#include "engine/scene/Transform.h"

namespace engine {

void RendererBase::setSharedMaterial(std::shared_ptr<Material> m) {
  sharedMaterial_ = std::move(m);
  // Drops any private copy, so the next material() call clones the new one.
  ownsMaterial_ = false;
}

Material& RendererBase::material() {
  if (!ownsMaterial_) {
    // With no shared material set, the copy starts on the default sprite shader.
    sharedMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_)
                                      : std::make_shared<Material>(Shader::find("Sprites/Default"));
    ownsMaterial_ = true;
  }
  return *sharedMaterial_;
}

Bounds RendererBase::bounds() const {
  return Bounds(transform().position(), Vector3::zero());
}

void RendererBase::Bind(Binder<RendererBase>& b) {
  b.field("enabled", &RendererBase::enabled_)
      .field("sortingOrder", &RendererBase::sortingOrder_)
      .field("sortingLayerName", &RendererBase::sortingLayerName_)
      .field("material", &RendererBase::sharedMaterial_);
}

}  // namespace engine
