/*
 * Collects facts about the machine from Linux system files and hands out copies of them. device()
 * builds the facts once, keeps them in one mutex-guarded state and adds a fresh battery reading to
 * each copy, unless setDevice() has supplied the facts. A missing or empty file is not an error
 * and leaves its fact unknown.
 */
#include "engine/app/SystemInfo.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/StaticReset.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Trailing carriage returns and spaces are stripped. A missing file and a blank first line both
// give nullopt, so callers treat them alike.
std::optional<std::string> FirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (line.empty()) return std::nullopt;
  return line;
}

std::string OrUnknown(std::optional<std::string> text) {
  return text ? *text : std::string("unknown");
}

int MemoryMegabytes() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long kb = 0;
  while (in >> key) {
    // The value is in kB: "MemTotal: 16384000 kB" gives 16000. Other lines are skipped, and a
    // value that does not parse fails the stream, which ends the loop and returns 0.
    if (key == "MemTotal:" && in >> kb) return static_cast<int>(kb / 1024);
    in.ignore(1 << 16, '\n');
  }
  return 0;
}

std::string HostName() {
  char name[256] = {};
  // One byte is held back from the zeroed buffer, so the name ends in a zero even when it is cut
  // short.
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "unknown";
  return name;
}

std::string OperatingSystem() {
  std::string pretty;
  std::ifstream in("/etc/os-release");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    // Drops the 12 characters of "PRETTY_NAME=", then the quotes around the value.
    pretty = line.substr(12);
    std::erase(pretty, '"');
  }
  std::optional<std::string> kernel = FirstLine("/proc/sys/kernel/osrelease");
  std::string os = "Linux";
  if (kernel) os += " " + *kernel;
  if (!pretty.empty()) os += " " + pretty;
  return os;
}

DeviceFacts DesktopFacts() {
  DeviceFacts facts;
  facts.deviceModel = OrUnknown(FirstLine("/sys/class/dmi/id/product_name"));
  facts.deviceName = HostName();
  facts.deviceType = DeviceType::Desktop;
  facts.deviceUniqueIdentifier = OrUnknown(FirstLine("/etc/machine-id"));
  facts.systemMemorySize = MemoryMegabytes();
  facts.operatingSystem = OperatingSystem();
  // The engine draws on the CPU.
  facts.graphicsDeviceName = "Quarnfell software renderer";
  facts.graphicsDeviceType = "Software";
  facts.graphicsDeviceVendor = "Quarnfell";
  facts.graphicsDeviceVersion = "RGBA8 rasteriser";
  facts.graphicsMultiThreaded = SystemInfo::processorCount() > 1;
  facts.supportedRenderTargetCount = 1;
  return facts;
}

struct DeviceState {
  std::mutex mutex;
  std::optional<DeviceFacts> facts;
  bool fromHarness = false;
};

DeviceState& State() {
  static DeviceState* state = [] {
    // Left on the heap for good, so the mutex is still there for calls made while statics are
    // destroyed. After a reset the next device() reads the machine again.
    auto* s = new DeviceState();
    StaticReset::add(s, [s] {
      std::lock_guard lock(s->mutex);
      s->facts.reset();
      s->fromHarness = false;
    });
    return s;
  }();
  return *state;
}

BatteryStatus StatusOf(const std::string& text) {
  if (text == "Charging") return BatteryStatus::Charging;
  if (text == "Discharging") return BatteryStatus::Discharging;
  if (text == "Not charging") return BatteryStatus::NotCharging;
  if (text == "Full") return BatteryStatus::Full;
  return BatteryStatus::Unknown;
}

}  // namespace

int SystemInfo::processorCount() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

BatteryFacts SystemInfo::readBattery(const fs::path& powerSupplies) {
  std::error_code ec;
  std::vector<fs::path> supplies;
  for (fs::directory_iterator it(powerSupplies, ec), end; !ec && it != end; it.increment(ec)) {
    supplies.push_back(it->path());
  }
  std::sort(supplies.begin(), supplies.end());  // the same battery on every read
  for (const fs::path& supply : supplies) {
    if (FirstLine(supply / "type") != std::optional<std::string>("Battery")) continue;
    BatteryFacts battery;
    if (std::optional<std::string> capacity = FirstLine(supply / "capacity")) {
      int percent = 0;
      auto [end, err] = std::from_chars(capacity->data(), capacity->data() + capacity->size(), percent);
      // The whole line must be a number: "87" gives 0.87, "104" is clamped to 1, and "87%" leaves
      // the level at -1. The battery is returned either way, and later ones are not looked at.
      if (err == std::errc() && end == capacity->data() + capacity->size()) {
        battery.level = static_cast<float>(std::clamp(percent, 0, 100)) / 100.f;
      }
    }
    battery.status = StatusOf(FirstLine(supply / "status").value_or(""));
    return battery;
  }
  return {};
}

DeviceFacts SystemInfo::device() {
  DeviceState& state = State();
  std::lock_guard lock(state.mutex);
  // The mutex is held while the machine is read, so nothing under DesktopFacts() may call device()
  // or setDevice().
  if (!state.facts) state.facts = DesktopFacts();
  DeviceFacts facts = *state.facts;
  // The reading goes into the copy alone, not into the stored facts. A harness's own battery
  // values are left as given.
  if (!state.fromHarness) {
    BatteryFacts battery = readBattery("/sys/class/power_supply");
    facts.batteryLevel = battery.level;
    facts.batteryStatus = battery.status;
  }
  return facts;
}

void SystemInfo::setDevice(const DeviceFacts& facts) {
  DeviceState& state = State();
  std::lock_guard lock(state.mutex);
  state.facts = facts;
  state.fromHarness = true;
}

}  // namespace engine
