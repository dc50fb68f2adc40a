#pragma once
// A haptics service for tests: records every request in order, stamped with the engine frame.
#include <cstdint>
#include <string>
#include <vector>

#include "device/Haptics.h"

namespace device {

struct HapticsCall {
  enum class Kind { Vibrate, VibrateDefault, Haptic, Prepare, Release };
  Kind kind = Kind::Vibrate;
  int64_t milliseconds = 0;                   // Vibrate only
  int amplitude = 0;                          // Vibrate only
  HapticKind effect = HapticKind::Selection;  // Haptic only
  int64_t frame = 0;

  // "vibrate(1500,250)", "vibrateDefault", "haptic(Success)", "prepare", "release"
  std::string text() const;
};

class HapticsDouble final : public Haptics {
 public:
  void vibrate(int64_t milliseconds, int amplitude) override;
  void vibrateDefault() override;
  void haptic(HapticKind kind) override;
  void prepare() override;
  void release() override;

  const std::vector<HapticsCall>& calls() const { return calls_; }
  std::vector<std::string> texts() const;
  void clear() { calls_.clear(); }
  bool prepared() const { return prepared_; }

 private:
  void record(HapticsCall call);
  std::vector<HapticsCall> calls_;
  bool prepared_ = false;
};

}  // namespace device
