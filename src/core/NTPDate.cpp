/*
 * Keeps a UTC clock by storing a reference time with the uptime at which it was taken; Date() adds
 * the uptime elapsed since. RefreshNetworkTimeAsync starts two halves that run side by side: a
 * thread making the blocking exchange in RunRequest, and the WaitForTime routine polling for its
 * end. They share recivedTimeData and threadRunning, so the flag is raised before either half
 * starts and lowered after the buffer is written. WaitForTime then passes the parsed answer, or
 * the device time, to SetTime.
 */
#include "core/NTPDate.h"

#include <cstdlib>
#include <exception>
#include <string_view>

#include "core/NtpPacket.h"
#include "core/NtpRequest.h"
#include "engine/core/Cast.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#ifndef QUARNFELL_NTP_SERVER
#define QUARNFELL_NTP_SERVER "pool.ntp.org"
#endif

namespace Foundation {

namespace {

constexpr std::string_view kWaitRoutine = "WaitForTime";
const char kSettingsResetKey = 0;

void registerStaticReset() {
  static const bool registered = [] {
    engine::StaticReset::add(&kSettingsResetKey, [] { NTPDate::settings() = NTPDate::defaultSettings(); });
    return true;
  }();
  (void)registered;
}

}  // namespace

NTPDate::Settings NTPDate::defaultSettings() {
  Settings defaults;
  const char* fromEnvironment = std::getenv(kServerVariable);
  defaults.server = fromEnvironment && *fromEnvironment ? fromEnvironment : QUARNFELL_NTP_SERVER;
  return defaults;
}

// A reset assigns into this same static object, so references handed out earlier stay valid and
// show the defaults.
NTPDate::Settings& NTPDate::settings() {
  static Settings current = defaultSettings();
  registerStaticReset();
  return current;
}

NTPDate::~NTPDate() {
  StopRequestThread();
}

void NTPDate::awake() {
  MonoSingleton::awake();
  initialDate = engine::UtcTime(std::chrono::sys_days(std::chrono::year(1970) / 1 / 1));
  ntpDate = DeviceUtcNow();
  if (!IsRequestRunning()) RefreshNetworkTimeAsync();
}

void NTPDate::onDestroy() {
  MonoSingleton::onDestroy();
  StopRequestThread();
}

void NTPDate::onApplicationPause(bool paused) {
  MonoSingleton::onApplicationPause(paused);
  if (paused || !isTimeInitialized || IsRequestRunning()) return;
  // Only a restarted real-time clock (the device rebooted meanwhile) makes the base time useless.
  if (GetSystemUptime() < lastSytemUptime) RefreshNetworkTimeAsync();
}

void NTPDate::onApplicationQuit() {
  MonoSingleton::onApplicationQuit();
  Dispose();
}

// With updateTime 10.0 and an uptime of 12.5, 2500 ms are added to ntpDate. onApplicationPause
// later compares the uptime with the reading kept here to notice a restarted clock.
engine::UtcTime NTPDate::Date() {
  float now = GetSystemUptime();
  lastSytemUptime = now;
  double elapsedMs = double(now - updateTime) * 1000.0;
  return ntpDate + std::chrono::milliseconds(engine::truncToInt64(elapsedMs));
}

void NTPDate::SetIsTimeInitialized(bool value) {
  bool raise = value && !isTimeInitialized;
  isTimeInitialized = value;
  if (raise) Raise(OnTimeInitialized);
}

void NTPDate::SetTime(engine::UtcTime time) {
  updateTime = GetSystemUptime();
  ntpDate = time;
  if (!isTimeInitialized) {
    // Set before the callbacks run, so a listener asking IsTimeInitialized already gets true.
    // Later calls move the time without raising the event again, until Reset clears the flag.
    isTimeInitialized = true;
    Raise(OnTimeInitialized);
  }
}

void NTPDate::RefreshNetworkTimeAsync() {
  // Never two request threads on the one reply buffer: a previous one is ended first.
  StopRequestThread();
  // Raised before the routine starts, which could otherwise find no request running and an empty
  // buffer and fall back to device time. Raising it after the thread's launch could overwrite the
  // thread's own clearing.
  threadRunning.store(true, std::memory_order_release);
  stopRoutine(kWaitRoutine);
  startRoutine(WaitForTime(), std::string(kWaitRoutine));
  // The closure holds a copy of the settings, so changing them meanwhile does not disturb a
  // running request.
  timeRequestThread = std::jthread(
      [this, request = settings()](std::stop_token stop) { RunRequest(request, std::move(stop)); });
}

void NTPDate::Reset() {
  isTimeInitialized = false;
  Dispose();
  RefreshNetworkTimeAsync();
}

// Asks the thread to stop but does not wait for it; the join is left to StopRequestThread.
void NTPDate::Dispose() {
  timeRequestThread.request_stop();
}

float NTPDate::GetSystemUptime() {
  return engine::Time::realtimeSinceStartup();
}

engine::UtcTime NTPDate::DeviceUtcNow() {
  return engine::Clock::utcNow();
}

void NTPDate::Raise(const std::vector<std::function<void()>>& callbacks) {
  // The loop runs over a copy, since a callback may add or remove listeners in the very vector
  // being raised.
  auto snapshot = callbacks;
  for (const auto& callback : snapshot) {
    if (callback) callback();
  }
}

void NTPDate::StopRequestThread() {
  if (!timeRequestThread.joinable()) return;
  timeRequestThread.request_stop();
  timeRequestThread.join();
}

engine::Routine NTPDate::WaitForTime() {
  float start = GetSystemUptime();
  while (IsRequestRunning() && GetSystemUptime() - start < NTP_TIMEOUT) co_await engine::NextFrame{};

  // The flag is tested first because the thread may still be writing the buffer after NTP_TIMEOUT.
  // An empty buffer once it has finished means the exchange failed.
  if (!IsRequestRunning() && !recivedTimeData.empty()) {
    // An answer at or before 1970 (all zeros among them) sets nothing and is no reason to fall back.
    auto answer = NtpPacket::TransmitTime(recivedTimeData);
    if (answer && *answer > initialDate) SetTime(*answer);
    co_return;
  }
  SetTime(DeviceUtcNow());
  engine::Log::warning("NTP is using device time.");
  Raise(OnTimeRequestError);
}

void NTPDate::RunRequest(const Settings& request, std::stop_token stop) {
  recivedTimeData.clear();
  NtpExchangeResult result =
      NtpRequest::Exchange(request.server, request.port, request.receiveTimeout, stop, request.resolve);
  switch (result.outcome) {
    case NtpExchangeResult::Outcome::SocketFailed:
      engine::Log::warning("Cannot open UDP port: " + result.error);
      break;
    case NtpExchangeResult::Outcome::ExchangeFailed:
      engine::Log::warning("Cannot get time via NTP: " + result.error);
      break;
    case NtpExchangeResult::Outcome::Answered:
      recivedTimeData = std::move(result.reply);
      break;
    default:
      break;
  }
  threadRunning.store(false, std::memory_order_release);
}

}  // namespace Foundation
