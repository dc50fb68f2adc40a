#pragma once
// Checks the tracker's containers about once a second of real time and returns the dead ones.
#include "engine/scene/Behaviour.h"

namespace PelkFramework::Foundation {

class AssetTrackMgr;

class ContainerMapChecker : public engine::Behaviour {
 public:
  static constexpr float CHECK_INTERVAL = 1.f;
  AssetTrackMgr* assetTrackMgr = nullptr;

 protected:
  void start() override;
  void update() override;

 private:
  double lastCheckTime = 0.0;
};

}  // namespace PelkFramework::Foundation
