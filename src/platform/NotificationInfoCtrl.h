#pragma once
// Schedules the game's two local notifications at the end of the start-up: the offline income store
// being full, and a notice that comes back every 12 hours from the next day on.
#include "core/MonoSingleton.h"

class NotificationInfoCtrl : public Foundation::MonoSingleton<NotificationInfoCtrl> {
 public:
  static constexpr const char* kErrorPrefix = "订阅发生错误：";

  // A failure is logged with kErrorPrefix; a notice sent before it stays scheduled.
  void RegisterMessage();
};
