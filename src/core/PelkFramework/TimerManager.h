#pragma once
// The live list and pool of framework timers, stepped once per frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MiniObjectPool.h"
#include "core/PelkFramework/Timer.h"
#include "core/Singleton.h"

namespace PelkFramework {

class TimerManager : public ::Foundation::Singleton<TimerManager> {
 public:
  static constexpr int capacity = 10;

  TimerManager() : _objectPool(capacity) {}

  // Prunes, ticks every live timer from the last to the first, prunes again. Timers registered
  // meanwhile first tick in the next update.
  virtual void Update(float deltaTime);
  // A cleared timer from the pool, appended to the live list.
  std::shared_ptr<Timer> Get();
  // Searches the live list from its end.
  bool TryGet(int64_t useId, std::shared_ptr<Timer>& timer) const;
  virtual void Dispose() {}

  float TimeSinceUpdate() const { return _timeSinceUpdate; }
  void SetTimeSinceUpdate(float value) { _timeSinceUpdate = value; }

  int LiveCount() const { return static_cast<int>(_timers.size()); }
  int PooledCount() const { return _objectPool.Count(); }

 private:
  void Prune();

  std::vector<std::shared_ptr<Timer>> _timers;
  MiniObjectPool<Timer> _objectPool;
  float _timeSinceUpdate = 0.f;
};

}  // namespace PelkFramework
