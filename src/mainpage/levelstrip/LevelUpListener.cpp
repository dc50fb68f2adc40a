/*
 * Keeps at most one subscription to the level-up event: a new start first drops the old one, and
 * stopping with none held does nothing.
 */
#include "mainpage/levelstrip/LevelUpListener.h"

#include <utility>

#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"

void LevelUpListener::Start(std::function<void()> onLevelUp) {
  Stop();
  _listener = EventDispatcher::Instance()->AddListener(
      EnumEventType::Event_MainPage_UpgradePveLv,
      Listener::lambda([onLevelUp = std::move(onLevelUp)](BaseEventArgs&) { onLevelUp(); }));
}

void LevelUpListener::Stop() {
  if (!_listener) return;
  // Without a dispatcher there is nothing to unsubscribe from.
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_MainPage_UpgradePveLv, *_listener);
  _listener.reset();
}
