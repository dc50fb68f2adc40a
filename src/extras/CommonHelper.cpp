/*
 * Keeps version strings in the preference store, compares versions part by part, and reports
 * sizes, files, device and network facts. Version work runs through two local helpers: one cuts a
 * string at its dots, the other turns a part into an integer and falls back to 0. The integer
 * getters build on the string getters, so they share the hot-update version's fallback to the
 * package version. The methods hold no state of their own; what persists lives in the preferences.
 */
#include "extras/CommonHelper.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/save/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "extras/AppConst.h"

namespace PelkFramework {

namespace {

const char* DeviceTypeName(engine::DeviceType type) {
  switch (type) {
    case engine::DeviceType::Handheld:
      return "Handheld";
    case engine::DeviceType::Console:
      return "Console";
    case engine::DeviceType::Desktop:
      return "Desktop";
    case engine::DeviceType::Unknown:
      break;
  }
  return "Unknown";
}

// The id comes in as its own argument, so the plain and the masked report share one layout;
// reading it from d here would put the unmasked id into both.
std::string DeviceInfoText(const engine::DeviceFacts& d, const std::string& uniqueId) {
  using engine::text::toString;
  const std::pair<const char*, std::string> facts[] = {
      {"DeviceModel", d.deviceModel},
      {"DeviceName", d.deviceName},
      {"DeviceType", DeviceTypeName(d.deviceType)},
      {"BatteryLevel", toString(d.batteryLevel)},
      {"DeviceUniqueIdentifier", uniqueId},
      {"SystemMemorySize", toString(d.systemMemorySize)},
      {"OperatingSystem", d.operatingSystem},
      {"GraphicsDeviceID", toString(d.graphicsDeviceID)},
      {"GraphicsDeviceName", d.graphicsDeviceName},
      {"GraphicsDeviceType", d.graphicsDeviceType},
      {"GraphicsDeviceVendor", d.graphicsDeviceVendor},
      {"GraphicsDeviceVendorID", toString(d.graphicsDeviceVendorID)},
      {"GraphicsDeviceVersion", d.graphicsDeviceVersion},
      {"GraphicsMemorySize", toString(d.graphicsMemorySize)},
      {"GraphicsMultiThreaded", toString(d.graphicsMultiThreaded)},
      {"SupportedRenderTargetCount", toString(d.supportedRenderTargetCount)},
  };
  std::string text = "Device And Sysinfo:\r\n";
  for (const auto& [label, value] : facts) text += std::string(label) + ": " + value + " \r\n";
  return text;
}

bool OnPhone() {
  engine::RuntimePlatform platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

// Empty pieces are kept: "1..2" gives "1", "" and "2", and an empty text gives one empty piece, so
// the result is never empty. The pieces are views into text, whose characters must outlive them.
std::vector<std::string_view> SplitDots(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

long long PartValue(const std::vector<std::string_view>& parts, size_t i, std::string_view whole) {
  // An index past the end is a missing part and counts as 0 without a warning.
  if (i >= parts.size()) return 0;
  std::string_view part = parts[i];
  long long value = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The whole part has to be digits with at most a leading minus: "2a" stops short of the end, an
  // empty part has nothing to read, and a number too large for long long sets ec. Each of these
  // counts as 0.
  if (part.empty() || ec != std::errc() || end != part.data() + part.size()) {
    engine::Log::warning("版本号" + std::string(whole) + "中的\"" + std::string(part) +
                         "\"不是整数，按0比较");
    return 0;
  }
  return value;
}

std::vector<int> VersionParts(const std::optional<std::string>& version) {
  std::vector<int> numbers;
  // No version gives an empty list, whereas a stored empty string gives a single 0 and a warning.
  if (!version) return numbers;
  const std::vector<std::string_view> parts = SplitDots(*version);
  for (size_t i = 0; i < parts.size(); ++i)
    numbers.push_back(static_cast<int>(PartValue(parts, i, *version)));
  return numbers;
}

}  // namespace

std::optional<std::string> CommonHelper::PackageVersion() {
  // Asking for the key first tells a version never stored from one stored as an empty string.
  if (!engine::Prefs::hasKey(AppConst::KEY_BASE_APK_VERSION)) return std::nullopt;
  return engine::Prefs::getString(AppConst::KEY_BASE_APK_VERSION);
}

void CommonHelper::SetPackageVersion(std::string_view version) {
  engine::Prefs::setString(AppConst::KEY_BASE_APK_VERSION, version);
}

std::vector<int> CommonHelper::PackageVersionInt() {
  return VersionParts(PackageVersion());
}

std::optional<std::string> CommonHelper::HotUpdateVersion() {
  std::string current = engine::Prefs::getString(AppConst::KEY_APP_CURRENT_VERSION);
  if (current.empty()) return PackageVersion();
  return current;
}

void CommonHelper::SetHotUpdateVersion(std::string_view version) {
  engine::Prefs::setString(AppConst::KEY_APP_CURRENT_VERSION, version);
}

std::vector<int> CommonHelper::HotUpdateVersionInt() {
  return VersionParts(HotUpdateVersion());
}

bool CommonHelper::IsValueEqualPrefs(std::string_view key, std::string_view value) {
  const std::string stored = engine::Prefs::getString(key);
  engine::Log::info(engine::text::format("IsValueEqualPrefs, key:{0}, val:{1}, compare val:{2}",
                                         std::string(key), stored, std::string(value)));
  return stored == value;
}

std::string CommonHelper::FormatByte(int64_t bytes) {
  // 1536 bytes give "1.50KB" and 1572864 give "1.50MB"; below 1024 the number is printed whole.
  if (bytes < 1024) return engine::text::toString(bytes) + "B";
  if (bytes < 1048576) return engine::text::format("{0:F2}KB", static_cast<float>(bytes) / 1024.f);
  return engine::text::format("{0:F2}MB", static_cast<float>(bytes) / 1048576.f);
}

std::string CommonHelper::FormatKB(float kb) {
  if (kb < 1024.f) return engine::text::format("{0:F2}KB", kb);
  return engine::text::format("{0:F2}MB", kb / 1024.f);
}

bool CommonHelper::CheckLocalFileExist(const std::string& filePath) {
  if (filePath.empty()) return false;
  namespace fs = std::filesystem;
  const fs::path file(filePath);
  const fs::path folder = file.parent_path();
  std::error_code error;
  // A bare file name has no folder part and is looked up in the working directory. The error_code
  // overloads keep a file system failure from throwing; it reads as false instead.
  if (folder.empty() || fs::is_directory(folder, error)) return fs::exists(file, error);
  fs::create_directories(folder, error);
  if (error) engine::Log::warning("CheckLocalFileExist: " + folder.string() + ": " + error.message());
  return false;
}

void CommonHelper::ClearMemory() {
  engine::Assets::unloadUnusedAssets();
  engine::Assets::collectGarbage();
}

int CommonHelper::CompareVersion(std::string_view baseV, std::string_view newV) {
  const std::vector<std::string_view> base = SplitDots(baseV);
  const std::vector<std::string_view> next = SplitDots(newV);
  // Only baseV's parts are walked: "1.2" and "1.2.5" compare equal.
  for (size_t i = 0; i < base.size(); ++i) {
    // The first differing part decides, by number and not by text: "1.10" against "1.9" gives 1,
    // since 10 is more than 9.
    long long b = PartValue(base, i, baseV);
    long long n = PartValue(next, i, newV);
    if (b < n) return -1;
    if (b > n) return 1;
  }
  return 0;
}

std::string CommonHelper::GetDeviceInfo() {
  engine::DeviceFacts facts = engine::SystemInfo::device();
  return DeviceInfoText(facts, facts.deviceUniqueIdentifier);
}

std::string CommonHelper::MaskedDeviceInfo() {
  engine::DeviceFacts facts = engine::SystemInfo::device();
  std::string id = facts.deviceUniqueIdentifier;
  // The id "ABCDEFGH" becomes "****EFGH"; one of four characters or fewer is starred completely,
  // as its tail would be the whole id.
  const size_t shown = id.size() > 4 ? 4 : 0;
  for (size_t i = 0; i + shown < id.size(); ++i) id[i] = '*';
  return DeviceInfoText(facts, id);
}

float CommonHelper::GetBatteryLevel() {
  return OnPhone() ? engine::SystemInfo::device().batteryLevel : 1.f;
}

engine::BatteryStatus CommonHelper::GetBatteryStatus() {
  return engine::SystemInfo::device().batteryStatus;
}

int CommonHelper::GetNetworkStatus() {
  // The enum's own numbers are the result, and CommonUtil's NetAvailable and IsWifi compare
  // against them.
  return static_cast<int>(engine::Application::internetReachability());
}

std::string CommonHelper::GetHostIp() {
  const std::string result = "未获取到外网ip";
  engine::Log::info("get host ip :" + result);
  return result;
}

int CommonHelper::GetNotSystemArchType() {
  if (!OnPhone()) return -1;
  // Pointer size is that of the running build, so a 32-bit build on a 64-bit phone gives 2.
  return sizeof(void*) == 8 ? 1 : 2;
}

}  // namespace PelkFramework
