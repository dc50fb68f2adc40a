/*
 * Keeps the one haptics service that callers share, starting with the desktop one, and lets it be
 * swapped at run time.
 */
#include "device/Haptics.h"

#include "engine/core/StaticReset.h"

namespace device {

namespace {
std::shared_ptr<Haptics>& installed() {
  // Created on first use, which also registers a reset that puts a fresh desktop service back. The
  // lambdas can name the static without capturing it.
  static std::shared_ptr<Haptics> service = [] {
    engine::StaticReset::add(&service, [] { service = std::make_shared<DesktopHaptics>(); });
    return std::make_shared<DesktopHaptics>();
  }();
  return service;
}
}  // namespace

std::string_view hapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
      return "Selection";
    case HapticKind::Success:
      return "Success";
    case HapticKind::Warning:
      return "Warning";
    case HapticKind::Failure:
      return "Failure";
    case HapticKind::LightImpact:
      return "LightImpact";
    case HapticKind::MediumImpact:
      return "MediumImpact";
    case HapticKind::HeavyImpact:
      return "HeavyImpact";
    default:
      return "Unknown";
  }
}

Haptics& haptics() {
  // The reference does not own the service: a later setHaptics may destroy the object behind it.
  return *installed();
}

void setHaptics(std::shared_ptr<Haptics> service) {
  installed() = service ? std::move(service) : std::make_shared<DesktopHaptics>();
}

}  // namespace device
