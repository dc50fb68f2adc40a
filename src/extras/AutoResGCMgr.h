#pragma once
// Frees unreferenced assets once per 30 seconds of host delta; the remainder above 30 is dropped.
#include "core/Singleton.h"

namespace PelkFramework {

class AutoResGCMgr : public ::Foundation::Singleton<AutoResGCMgr> {
 public:
  static constexpr int AutoGCInterval = 30;

  void Update(float dt);
  float GcTick() const { return gcTick; }

 private:
  float gcTick = 0.f;
};

}  // namespace PelkFramework
