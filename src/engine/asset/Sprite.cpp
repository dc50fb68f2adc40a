/*
 * Builds sprites through create, which refuses a null texture and replaces an unusable scale
 * before constructing; whole works out the full rectangle and hands over to it. Rectangle, pivot
 * and border are stored as given.
 */
#include "engine/asset/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

// The base is initialised before the members, so the name is read before the texture pointer is
// moved from.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
               Vector4 border)
    : Asset(texture ? texture->name() : std::string{}),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
  if (!texture) {
    Log::error("Sprite::create: no texture", "engine");
    return nullptr;
  }
  // Written as a negation so that NaN is caught along with zero and negatives; worldSize() divides
  // by this value.
  if (!(pixelsPerUnit > 0.f)) {
    Log::warning("Sprite::create: pixels per unit must be positive; using 100", "engine");
    pixelsPerUnit = 100.f;
  }
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture2D> texture) {
  if (!texture) return create(nullptr, {}, {});
  Rect all(0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return create(std::move(texture), all, Vector2(0.5f, 0.5f));
}

}  // namespace engine
