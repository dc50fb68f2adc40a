#pragma once
// The game's "now": network time from one SNTP request, the device's UTC time as fallback, advanced by the
// real-time clock between synchronisations. A persistent singleton component on the object "NTPDate".
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/NtpRequest.h"
#include "engine/time/ClockSource.h"

namespace Foundation {

class NTPDate : public MonoSingleton<NTPDate> {
 public:
  static constexpr uint16_t NTP_SERVER_PORT = 123;
  static constexpr float NTP_TIMEOUT = 3.0f;

  // The environment variable naming the server, over the build's default; the command line overrides both.
  static constexpr char kServerVariable[] = "QUARNFELL_NTP_SERVER";

  struct Settings {
    std::string server;  // NTP_SERVER
    uint16_t port = NTP_SERVER_PORT;
    // Longer than NTP_TIMEOUT, for the name lookup and the reply together: a lost reply or a silent
    // resolver must not keep the request thread, and with it every later synchronisation, waiting for good.
    std::chrono::milliseconds receiveTimeout{5000};
    NtpResolver resolve;  // empty: the system's lookup
  };
  // Read when a synchronisation starts; the harness restores the defaults.
  static Settings& settings();
  // The server from QUARNFELL_NTP_SERVER when set and not empty, else the build's.
  static Settings defaultSettings();

  ~NTPDate() override;

  // The current UTC time. Also records the real-time clock reading.
  engine::UtcTime Date();
  bool IsTimeInitialized() const { return isTimeInitialized; }
  void SetIsTimeInitialized(bool value);
  void RefreshNetworkTimeAsync();
  void Reset();
  void Dispose() override;
  void SetTime(engine::UtcTime time);
  static float GetSystemUptime();
  // A request thread is running (it may outlive the wait for it).
  bool IsRequestRunning() const { return threadRunning.load(std::memory_order_acquire); }

  std::vector<std::function<void()>> OnTimeInitialized;
  std::vector<std::function<void()>> OnTimeRequestError;

 protected:
  void awake() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

 private:
  static engine::UtcTime DeviceUtcNow();
  static void Raise(const std::vector<std::function<void()>>& callbacks);
  engine::Routine WaitForTime();
  void RunRequest(const Settings& request, std::stop_token stop);
  void StopRequestThread();

  engine::UtcTime ntpDate{};
  engine::UtcTime initialDate;
  float updateTime = 0.f;
  float lastSytemUptime = 0.f;
  bool isTimeInitialized = false;

  // Shared with the request thread: it writes recivedTimeData, then clears threadRunning (release); the
  // main thread reads the data only after seeing the flag clear (acquire).
  std::atomic<bool> threadRunning{false};
  std::vector<uint8_t> recivedTimeData;
  std::jthread timeRequestThread;  // last member: stopped and joined before the fields it uses go
};

}  // namespace Foundation
