/*
 * Rebuilds one quad per live particle on each collect call, from the list that the ParticleSystem
 * on the same object computes. Nothing is kept between calls except the fallback dot texture,
 * which is shared by all renderers.
 */
#include "engine/particles/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A white disc whose alpha falls off towards the rim, made once.
std::shared_ptr<Texture2D> softDot() {
  static const std::shared_ptr<Texture2D> dot = [] {
    constexpr int kSize = 32;
    auto tex = std::make_shared<Texture2D>(kSize, kSize, TextureFormat::RGBA32, false);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Samples at the pixel's centre, scaled to -1..1: x = 0 gives 0.5 / 32 * 2 - 1 = -0.96875.
        // Corners lie farther than 1 from the middle and clamp to alpha 0.
        const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.f - 1.f;
        const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.f - 1.f;
        const float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
        tex->setPixel32(x, y,
                        Color32(255, 255, 255, static_cast<uint8_t>(std::lround(std::sqrt(a) * 255.f))));
      }
    return tex;
  }();
  return dot;
}

}  // namespace

void ParticleRenderer::collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const {
  const ParticleSystem* system = sceneObject().getComponent<ParticleSystem>();
  if (!system || !system->isAlive()) return;
  const Material* material = sharedMaterial().get();
  std::shared_ptr<Texture2D> texture = material ? material->mainTexture() : nullptr;
  if (!texture) texture = softDot();
  const Matrix4x4 world = transform().localToWorldMatrix();
  for (const ParticleSystem::Particle& p : system->liveParticles()) {
    render::Quad q;
    // The particle's offset is applied in the object's space first, so particles already out
    // follow when the object moves or turns.
    q.world = world * Matrix4x4::translate(p.position);
    q.local = Rect(-p.size * 0.5f, -p.size * 0.5f, p.size, p.size);
    q.texture = texture;
    q.tint = p.color;
    q.tint.a *= view.alpha;
    add(out, view, std::move(q));
  }
}

}  // namespace engine
