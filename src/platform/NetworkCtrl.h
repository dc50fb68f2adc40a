#pragma once
// Keeps the game from being played offline when the settings ask for it: a check every networkTime
// seconds of real time opens the no-network popup and pauses the game while the device has no network,
// and closes it again once the network is back.
#include <functional>
#include <utility>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/TimerEvent.h"

class NetworkCtrl : public Foundation::MonoSingleton<NetworkCtrl> {
 public:
  static constexpr const char* kTimerKey = "NetworkWindow";

  // The popup lives with the game windows; the start-up connects these.
  struct Popup {
    std::function<void()> open;
    std::function<void()> close;

    std::vector<std::pair<const char*, bool>> Hooks() const {
      return {{"open", bool(open)}, {"close", bool(close)}};
    }
  };
  void Configure(Popup popup) { popup_ = std::move(popup); }
  const Popup& Connected() const { return popup_; }

  void Init() { NetworkWindow(); }
  // Registers the repeating check on unscaled time; the first check comes one interval after.
  void NetworkWindow();
  // Closes the popup. The game resumes only when the watcher had paused it: a check while online must
  // not lift a pause that an ad or another window holds.
  void CloseNetworkWindow();
  bool IsOpen() const { return _isOpen; }

 private:
  void Check();

  bool _isOpen = false;
  Popup popup_;
  Foundation::TimerEvent timer_;
};
