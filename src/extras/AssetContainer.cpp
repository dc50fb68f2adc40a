/*
 * Moves an asset from a strong hold to a weak one once its timer runs out, and back again when it
 * is requested. GetObject and MarkObject restart the timer, while IsAlive counts it down.
 */
#include "extras/AssetContainer.h"

#include "engine/core/Log.h"

namespace PelkFramework::Foundation {

std::shared_ptr<engine::Asset> AssetContainer::GetObject() {
  disposeTimeTicker = static_cast<float>(DisposeTime);
  if (hardRef) return hardRef;
  if (weakMade) {
    hardRef = weakRef.lock();
    weakRef.reset();
    return hardRef;
  }
  engine::Log::warning("the asset has been dispose but not be removed from container pool", "game");
  return nullptr;
}

// An asset already held strongly is kept and the new one is dropped.
void AssetContainer::MarkObject(std::shared_ptr<engine::Asset> target) {
  if (!hardRef) hardRef = std::move(target);
  weakRef.reset();
  disposeTimeTicker = static_cast<float>(DisposeTime);
}

// With a time of 15 and steps of 1, fifteen calls count down and the sixteenth demotes the asset.
// Later calls return false once nobody else holds it.
bool AssetContainer::IsAlive(float dt) {
  if (!hardRef) return weakMade && !weakRef.expired();
  if (disposeTimeTicker > 0.f) {
    disposeTimeTicker -= dt;
    return true;
  }
  weakRef = hardRef;
  weakMade = true;
  hardRef.reset();
  return true;
}

void AssetContainer::ReleaseStrong() {
  hardRef.reset();
  disposeTimeTicker = 0.f;
}

void AssetContainer::Dispose() {
  hardRef.reset();
  weakRef.reset();
  weakMade = false;
  disposeTimeTicker = 0.f;
  DisposeTime = kDefaultDisposeTime;
}

}  // namespace PelkFramework::Foundation
