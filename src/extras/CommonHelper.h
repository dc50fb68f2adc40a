#pragma once
// Small helpers of the framework's code.
#include <string>
#include <string_view>

#include "engine/app/SystemInfo.h"

namespace PelkFramework {

class CommonHelper {
 public:
  // "Device And Sysinfo:\r\n", then "<label>: <value> \r\n" per fact, in the fixed label order. It
  // holds the device's unique id: log MaskedDeviceInfo() instead.
  static std::string GetDeviceInfo();
  // The same text with all but the last four characters of the device id starred.
  static std::string MaskedDeviceInfo();
  // On a phone the device's level (0 to 1); elsewhere 1.
  static float GetBatteryLevel();
  static engine::BatteryStatus GetBatteryStatus();
  // 0 not reachable, 1 through the carrier's data network, 2 through a local area network.
  static int GetNetworkStatus();
  // The address lookup is not built: logs and gives "未获取到外网ip" at once.
  static std::string GetHostIp();
  // -1 off the phone platforms; on one, 1 with 8-byte pointers, else 2.
  static int GetNotSystemArchType();
  // Unloads every asset nothing references, then a full collection.
  static void ClearMemory();
  // baseV's parts in order, as integers: -1 when baseV is older, 1 when newer, 0 when equal. Parts
  // newV lacks count as 0 ("1.2" against "1" gives 1), newV's extra parts are not looked at, and a part
  // that is not a number logs and counts as 0.
  static int CompareVersion(std::string_view baseV, std::string_view newV);
};

}  // namespace PelkFramework
