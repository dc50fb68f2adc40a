/*
 * Keeps the running timers in a list and hands out pooled ones, removing cancelled timers both
 * before and after each pass of ticks.
 */
#include "core/PelkFramework/TimerManager.h"

namespace PelkFramework {

std::shared_ptr<Timer> TimerManager::Get() {
  std::shared_ptr<Timer> timer = _objectPool.Get();
  _timers.push_back(timer);
  return timer;
}

bool TimerManager::TryGet(int64_t useId, std::shared_ptr<Timer>& timer) const {
  for (auto it = _timers.rbegin(); it != _timers.rend(); ++it) {
    if ((*it)->UseId == useId) {
      timer = *it;
      return true;
    }
  }
  return false;
}

void TimerManager::Prune() {
  // Going backwards, an erase shifts only timers already checked.
  for (size_t i = _timers.size(); i-- > 0;) {
    if (!_timers[i]->IsCancelled) continue;
    std::shared_ptr<Timer> timer = std::move(_timers[i]);
    _timers.erase(_timers.begin() + static_cast<std::ptrdiff_t>(i));
    timer->Clear();
    _objectPool.Release(std::move(timer));
  }
}

void TimerManager::Update(float deltaTime) {
  Prune();
  for (size_t i = _timers.size(); i-- > 0;) {
    if (i >= _timers.size()) continue;  // a callback stepped the manager itself
    // The copy keeps the timer valid when its callback registers another one and the list
    // reallocates.
    std::shared_ptr<Timer> timer = _timers[i];
    timer->OnUpdate(deltaTime);
  }
  Prune();
}

}  // namespace PelkFramework
