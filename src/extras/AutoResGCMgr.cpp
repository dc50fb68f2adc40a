/*
 * Adds up frame time and triggers a memory clean-up when the total reaches AutoGCInterval.
 */
#include "extras/AutoResGCMgr.h"

#include "extras/CommonHelper.h"

namespace PelkFramework {

void AutoResGCMgr::Update(float dt) {
  gcTick += dt;
  if (gcTick >= static_cast<float>(AutoGCInterval)) {
    CommonHelper::ClearMemory();
    gcTick = 0.f;
  }
}

}  // namespace PelkFramework
