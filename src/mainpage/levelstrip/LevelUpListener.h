#pragma once
// Runs an action on every level-up of the player (Event_MainPage_UpgradePveLv) while started. The strip's
// components start it when created and stop it when destroyed.
#include <functional>
#include <optional>

#include "core/Listener.h"

class LevelUpListener {
 public:
  LevelUpListener() = default;
  LevelUpListener(const LevelUpListener&) = delete;
  LevelUpListener& operator=(const LevelUpListener&) = delete;
  ~LevelUpListener() { Stop(); }

  void Start(std::function<void()> onLevelUp);
  void Stop();

 private:
  std::optional<Listener> _listener;
};
