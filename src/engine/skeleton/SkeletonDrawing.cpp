/*
 * Walks the slots in order and gives each one that has a region and a textured sprite a quad; the
 * others are skipped without a log. Without data the list is empty.
 */
#include "engine/skeleton/SkeletonDrawing.h"

#include "engine/math/Quaternion.h"
#include "engine/render/SpriteMesh.h"

namespace engine {

namespace {

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

std::vector<render::Quad> skeletonQuads(const Skeleton& skeleton, const Matrix4x4& world, Color tint) {
  std::vector<render::Quad> quads;
  const SkeletonData* data = skeleton.data().get();
  if (!data) return quads;
  const Color whole = times(tint, skeleton.color);
  for (const Slot& slot : skeleton.slots()) {
    if (slot.attachmentName().empty()) continue;
    const RegionData* region = data->findRegion(slot.name(), slot.attachmentName());
    if (!region) continue;
    // An override changes only the image: it is stretched to the region's size, and a slot without
    // a region stays hidden even with one.
    const Sprite* sprite = slot.spriteOverride ? slot.spriteOverride.get() : region->sprite.get();
    if (!sprite || !sprite->texture()) continue;
    render::Quad q;
    q.world = world * Matrix4x4::TRS(Vector3(region->position.x, region->position.y, 0.f),
                                     Quaternion::euler(0.f, 0.f, region->rotation), Vector3::one());
    // The rectangle is centred on the region's position, so rotation turns it about its middle. A
    // size of 4 by 2 starts at (-2, -1).
    q.local = Rect(-region->size.x * 0.5f, -region->size.y * 0.5f, region->size.x, region->size.y);
    q.texture = sprite->texture();
    q.uv = render::spriteUv(*sprite);
    q.tint = times(whole, slot.color);
    quads.push_back(std::move(q));
  }
  return quads;
}

}  // namespace engine
