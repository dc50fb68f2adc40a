/*
 * Checks that haptic calls go to whichever service setHaptics installed last, and that a static
 * reset puts the desktop service back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "device/Haptics.h"
#include "device/HapticsDouble.h"
#include "engine/core/StaticReset.h"

namespace {

TEST(Haptics, DoubleRecordsEveryCallInOrder) {
  auto fake = std::make_shared<device::HapticsDouble>();
  device::setHaptics(fake);
  device::haptics().prepare();
  device::haptics().vibrate(1500, 250);
  device::haptics().haptic(device::HapticKind::HeavyImpact);
  device::haptics().vibrateDefault();
  device::haptics().release();
  EXPECT_EQ(fake->texts(), (std::vector<std::string>{"prepare", "vibrate(1500,250)", "haptic(HeavyImpact)",
                                                     "vibrateDefault", "release"}));
  EXPECT_FALSE(fake->prepared());
  // The installed service is global, so it is cleared here to keep this double from later tests.
  device::setHaptics(nullptr);
}

TEST(Haptics, StaticResetRestoresTheDesktopService) {
  auto fake = std::make_shared<device::HapticsDouble>();
  device::setHaptics(fake);
  engine::StaticReset::runAll();
  device::haptics().vibrateDefault();
  // The test still holds the double, so an empty record proves the call went elsewhere.
  EXPECT_TRUE(fake->calls().empty());
  EXPECT_NE(dynamic_cast<device::DesktopHaptics*>(&device::haptics()), nullptr);
}

}  // namespace
