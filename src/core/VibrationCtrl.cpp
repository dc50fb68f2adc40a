/*
 * Forwards vibration requests to the shared haptics device: timed pulses go out with their length
 * and amplitude, named effects as a HapticKind. The device is prepared on awake and released on
 * disable. One VibrationStrength overload picks an effect from an enum value and calls the
 * matching trigger.
 */
#include "core/VibrationCtrl.h"

#include "device/Haptics.h"

namespace Foundation {

void VibrationCtrl::awake() {
  MonoSingleton<VibrationCtrl>::awake();
  device::haptics().prepare();
}

void VibrationCtrl::onDisable() {
  MonoSingleton<VibrationCtrl>::onDisable();
  device::haptics().release();
}

// Both numbers are handed on as given; no range is checked here.
void VibrationCtrl::TriggerVibrate(int64_t milliseconds, int amplitude) {
  device::haptics().vibrate(milliseconds, amplitude);
}

void VibrationCtrl::TriggerDefault() {
  device::haptics().vibrateDefault();
}

void VibrationCtrl::TriggerVibrate() {
  device::haptics().vibrateDefault();
}

void VibrationCtrl::TriggerSelection() {
  device::haptics().haptic(device::HapticKind::Selection);
}

void VibrationCtrl::TriggerSuccess() {
  device::haptics().haptic(device::HapticKind::Success);
}

void VibrationCtrl::TriggerWarning() {
  device::haptics().haptic(device::HapticKind::Warning);
}

void VibrationCtrl::TriggerFailure() {
  device::haptics().haptic(device::HapticKind::Failure);
}

void VibrationCtrl::TriggerLightImpact() {
  device::haptics().haptic(device::HapticKind::LightImpact);
}

void VibrationCtrl::TriggerMediumImpact() {
  device::haptics().haptic(device::HapticKind::MediumImpact);
}

void VibrationCtrl::TriggerHeavyImpact() {
  device::haptics().haptic(device::HapticKind::HeavyImpact);
}

// Calls the device itself rather than the virtual TriggerVibrate, so an override of that method
// does not change this path.
void VibrationCtrl::VibrationStrength(int64_t milliseconds, int amplitude) {
  device::haptics().vibrate(milliseconds, amplitude);
}

void VibrationCtrl::VibrationStrength(Shockproofness kind) {
  // The cases go through virtual triggers, so an override applies here too. No enum value leads to
  // the Selection effect.
  switch (kind) {
    case Shockproofness::LightImpact:
      TriggerLightImpact();
      break;
    case Shockproofness::MediumImpact:
      TriggerMediumImpact();
      break;
    case Shockproofness::HeavyImpact:
      TriggerHeavyImpact();
      break;
    case Shockproofness::Success:
      TriggerSuccess();
      break;
    case Shockproofness::Warning:
      TriggerWarning();
      break;
    case Shockproofness::Failure:
      TriggerFailure();
      break;
    default:
      TriggerDefault();
      break;
  }
}

}  // namespace Foundation
