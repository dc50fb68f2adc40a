#pragma once
// The network clock on the headless engine, pointed at a loopback server. Frames are simulated; only the
// request thread waits on real I/O, and the test waits (bounded) for it before stepping on.
#include <chrono>
#include <memory>
#include <string_view>
#include <thread>

#include "core/NTPDate.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/Clock.h"

namespace ntp_testing {

using namespace std::chrono_literals;

inline engine::UtcTime utc(int y, unsigned m, unsigned d) {
  return engine::UtcTime(std::chrono::sys_days(std::chrono::year(y) / m / d));
}

inline const engine::UtcTime kDeviceStart = utc(2025, 6, 1);
inline const engine::UtcTime kNetworkTime = utc(2024, 1, 1);
inline constexpr uint32_t kNetworkSeconds = 3913056000u;  // kNetworkTime in NTP seconds

inline engine::testing::HarnessOptions deviceStartingAt(engine::UtcTime start) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  engine::testing::HarnessOptions options;
  options.utcStart = start;
  return options;
}

inline long long millisBetween(engine::UtcTime from, engine::UtcTime to) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

inline int countLogged(std::string_view text) {
  int count = 0;
  for (const auto& entry : engine::Log::recorded()) count += entry.text == text;
  return count;
}

struct ClockRig {
  explicit ClockRig(uint16_t serverPort, std::chrono::milliseconds receiveTimeout = 2000ms)
      : harness(deviceStartingAt(kDeviceStart)) {
    auto& settings = Foundation::NTPDate::settings();
    settings.server = "127.0.0.1";
    settings.port = serverPort;
    settings.receiveTimeout = receiveTimeout;
  }

  Foundation::NTPDate* start() {
    ntp = Foundation::NTPDate::Instance();
    ntp->OnTimeInitialized.push_back([this] { ++initialized; });
    ntp->OnTimeRequestError.push_back([this] { ++requestErrors; });
    return ntp;
  }

  // Real time, for the request thread only.
  bool waitForRequestEnd(std::chrono::milliseconds limit = 3000ms) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (ntp->IsRequestRunning()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  engine::testing::EngineHarness harness;
  Foundation::NTPDate* ntp = nullptr;
  int initialized = 0;
  int requestErrors = 0;
};

}  // namespace ntp_testing
