#pragma once
// The game's frame-driven timer service: delays, repeats and countdowns on scaled or unscaled time.
// It ticks first in every frame's update phase.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/TimerEvent.h"

namespace Foundation {

class Timer : public MonoSingleton<Timer> {
 public:
  int executionOrder() const override { return -1000; }

  TimerEvent Register(float interval, TimerCallBack callBack, std::vector<std::any> objs = {});
  TimerEvent Register(float interval, int repeatCount, TimerCallBack callBack,
                      std::vector<std::any> objs = {});
  TimerEvent Register(float interval, bool isIgnoreTimeScale, TimerCallBack callBack,
                      std::vector<std::any> objs = {});
  TimerEvent Register(std::string key, float interval, TimerCallBack callBack,
                      std::vector<std::any> objs = {});
  TimerEvent Register(std::string key, float interval, int repeatCount, TimerCallBack callBack,
                      std::vector<std::any> objs = {});
  TimerEvent Register(std::string key, float interval, bool isIgnoreTimeScale, TimerCallBack callBack,
                      std::vector<std::any> objs = {});
  TimerEvent Register(std::string key, float interval, int repeatCount, bool isIgnoreTimeScale,
                      TimerCallBack callBack, std::vector<std::any> objs = {});
  TimerEvent AddTimer(std::string key, float interval, int repeatCount, bool isIgnoreTimeScale,
                      TimerCallBack callBack, std::vector<std::any> objs = {});

  // Ends a registered timer, calling its callback once first when isCallBack.
  void DestroyTimer(const TimerEvent& timer, bool isCallBack);
  void UnRegister(const std::string& key, bool isCallBack);
  // Calls every callback once when isCallBack, then forgets every timer.
  void UnRegister(bool isCallBack);
  void ResetTimer(const TimerEvent& timer);
  void ResetTimer(const std::string& key);
  // The newest registered timer with that key, or an empty handle.
  TimerEvent GetTimer(const std::string& key) const;
  bool GetIsExistTimer(const std::string& key) const;
  void Init() {}

  // One step of every timer: the scaled and the unscaled frame time.
  void Tick(float deltaTime, float unscaledDeltaTime);

  int RegisteredCount() const { return static_cast<int>(m_timers.size()); }
  int ReturnedCount() const { return static_cast<int>(m_returnTimers.size()); }

 protected:
  void awake() override;
  void update() override;

 private:
  using Record = std::shared_ptr<TimerRecord>;

  TimerEvent Add(std::optional<std::string> key, float interval, int repeatCount, bool isIgnoreTimeScale,
                 TimerCallBack callBack, std::vector<std::any> objs);
  void Step(const Record& timer, float deltaTime, float unscaledDeltaTime);
  void Fire(TimerRecord& timer);
  void End(const Record& timer);
  void ReturnForReuse(const Record& timer);
  Record Registered(const TimerEvent& timer) const;

  static constexpr size_t kReservedTimers = 64;
  std::vector<Record> m_timers;        // newest first
  std::vector<Record> m_returnTimers;  // oldest returned first
  uint64_t nextIdentity_ = 1;
};

}  // namespace Foundation
