#pragma once
// Facts about the device. On the desktop they come from Linux (/sys, /proc, /etc); a harness sets its
// own. A fact the machine does not tell is "unknown" (texts), 0 (sizes) or -1 (the battery level).
#include <filesystem>
#include <string>

namespace engine {

enum class DeviceType : int { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
enum class BatteryStatus : int { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };

struct DeviceFacts {
  std::string deviceModel = "unknown";
  std::string deviceName = "unknown";
  DeviceType deviceType = DeviceType::Desktop;
  std::string deviceUniqueIdentifier = "unknown";
  int systemMemorySize = 0;  // MB
  std::string operatingSystem = "unknown";
  int graphicsDeviceID = 0;
  std::string graphicsDeviceName = "unknown";
  std::string graphicsDeviceType = "unknown";
  std::string graphicsDeviceVendor = "unknown";
  int graphicsDeviceVendorID = 0;
  std::string graphicsDeviceVersion = "unknown";
  int graphicsMemorySize = 0;  // MB
  bool graphicsMultiThreaded = false;
  int supportedRenderTargetCount = 0;
  float batteryLevel = -1.f;  // 0 to 1
  BatteryStatus batteryStatus = BatteryStatus::Unknown;
};

struct BatteryFacts {
  float level = -1.f;
  BatteryStatus status = BatteryStatus::Unknown;
};

class SystemInfo {
 public:
  // At least 1.
  static int processorCount();

  // Read from the machine on first use; the battery is read again on every call, as it changes.
  static DeviceFacts device();
  // A harness's device; kept until the next harness resets it.
  static void setDevice(const DeviceFacts& facts);

  // The first battery under a power-supply folder ("type" Battery, "capacity" in percent, "status");
  // unknown without one.
  static BatteryFacts readBattery(const std::filesystem::path& powerSupplies);
};

}  // namespace engine
