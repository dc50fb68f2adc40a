#pragma once
// The device's vibrator and haptic engine, and how the game reaches it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace device {

enum class HapticKind : int {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
};

std::string_view hapticKindName(HapticKind kind);

class Haptics {
 public:
  virtual ~Haptics() = default;
  // One vibration of that length; amplitude 1..255 where the device supports it.
  virtual void vibrate(int64_t milliseconds, int amplitude) = 0;
  // The platform's plain short vibration.
  virtual void vibrateDefault() = 0;
  virtual void haptic(HapticKind kind) = 0;
  // Readies and frees the haptic engine where the platform has one.
  virtual void prepare() = 0;
  virtual void release() = 0;
};

// Desktop machines have no vibrator: every request is accepted and dropped.
class DesktopHaptics final : public Haptics {
 public:
  void vibrate(int64_t, int) override {}
  void vibrateDefault() override {}
  void haptic(HapticKind) override {}
  void prepare() override {}
  void release() override {}
};

// The service the game uses; the desktop one unless another was installed.
Haptics& haptics();
// Installs a service (null restores the desktop one).
void setHaptics(std::shared_ptr<Haptics> service);

}  // namespace device
