#pragma once
// A window that the main page opened from its top bar brings the page's sliding elements back when it
// closes.
#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"

namespace windows {

inline void BringMainPageSlidesBack() {
  EventArgsTwo<bool, bool> back(EnumEventType::Event_MainPage_ItemAnimation, true, false);
  EventDispatcher::Instance()->TriggerEvent(back);
}

}  // namespace windows
