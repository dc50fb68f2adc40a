#pragma once
// One tracked asset: held strongly for DisposeTime seconds after its last use, then only weakly.
#include <memory>

#include "engine/asset/Asset.h"

namespace PelkFramework::Foundation {

class AssetContainer {
 public:
  static constexpr int kDefaultDisposeTime = 15;

  // The asset, promoted back to a strong hold; null once it is gone (a warning when it was never demoted).
  std::shared_ptr<engine::Asset> GetObject();
  // Holds target when nothing is held strongly.
  void MarkObject(std::shared_ptr<engine::Asset> target);
  // One check step of dt seconds; false once the container may go.
  bool IsAlive(float dt);
  // Drops the strong hold now (the weak one stays).
  void ReleaseStrong();
  void Dispose();

  int DisposeTime = kDefaultDisposeTime;
  float disposeTimeTicker = 0.f;
  bool HoldsStrongly() const { return hardRef != nullptr; }

 private:
  std::shared_ptr<engine::Asset> hardRef;
  std::weak_ptr<engine::Asset> weakRef;
  bool weakMade = false;
};

}  // namespace PelkFramework::Foundation
