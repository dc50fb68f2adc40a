#pragma once
// The game's single door to the device's vibrator and haptic effects. Callers check the player's
// vibration setting first.
#include <cstdint>

#include "core/MonoSingleton.h"

namespace Foundation {

enum class Shockproofness : int {
  None = 0,
  LightImpact = 1,
  MediumImpact = 2,
  HeavyImpact = 3,
  Success = 4,
  Warning = 5,
  Failure = 6,
  Default = 7,
};

class VibrationCtrl : public MonoSingleton<VibrationCtrl> {
 public:
  virtual void TriggerVibrate(int64_t milliseconds, int amplitude);
  virtual void TriggerDefault();
  virtual void TriggerVibrate();
  virtual void TriggerSelection();
  virtual void TriggerSuccess();
  virtual void TriggerWarning();
  virtual void TriggerFailure();
  virtual void TriggerLightImpact();
  virtual void TriggerMediumImpact();
  virtual void TriggerHeavyImpact();

  void VibrationStrength(int64_t milliseconds, int amplitude);
  // Impacts and notices go to their effect; None, Default and unknown values to TriggerDefault.
  void VibrationStrength(Shockproofness kind);

 protected:
  void awake() override;
  void onDisable() override;
};

}  // namespace Foundation
