/*
 * Turns each haptics request into a HapticsCall and appends it to one list, which texts() renders
 * as readable lines. The requests all pass through record(), so list order is call order.
 */
#include "device/HapticsDouble.h"

#include <fmt/format.h>

#include "engine/time/Time.h"

namespace device {

std::string HapticsCall::text() const {
  switch (kind) {
    case Kind::Vibrate:
      return fmt::format("vibrate({},{})", milliseconds, amplitude);
    case Kind::VibrateDefault:
      return "vibrateDefault";
    case Kind::Haptic:
      // An effect outside the enum prints as "haptic(Unknown)".
      return fmt::format("haptic({})", hapticKindName(effect));
    case Kind::Prepare:
      return "prepare";
    case Kind::Release:
      return "release";
    default:
      return "?";
  }
}

// Takes the call by value so that the frame can be stamped here; the callers leave that field at
// 0.
void HapticsDouble::record(HapticsCall call) {
  call.frame = engine::Time::frameCount();
  calls_.push_back(call);
}

void HapticsDouble::vibrate(int64_t milliseconds, int amplitude) {
  record({.kind = HapticsCall::Kind::Vibrate, .milliseconds = milliseconds, .amplitude = amplitude});
}

void HapticsDouble::vibrateDefault() {
  record({.kind = HapticsCall::Kind::VibrateDefault});
}

void HapticsDouble::haptic(HapticKind kind) {
  record({.kind = HapticsCall::Kind::Haptic, .effect = kind});
}

void HapticsDouble::prepare() {
  // Follows the latest prepare or release and is independent of the list, so clear() does not
  // change it.
  prepared_ = true;
  record({.kind = HapticsCall::Kind::Prepare});
}

void HapticsDouble::release() {
  prepared_ = false;
  record({.kind = HapticsCall::Kind::Release});
}

std::vector<std::string> HapticsDouble::texts() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const auto& c : calls_) out.push_back(c.text());
  return out;
}

}  // namespace device
