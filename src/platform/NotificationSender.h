#pragma once
// The focus listener: whenever the application regains focus, every notification of the run is
// scheduled again.
#include "engine/time/ClockSource.h"
#include "platform/AndroidNotificationSender.h"

class NotificationSender : public AndroidNotificationSender {
 public:
  // Today's local date at the info's time of day, plus its day offset. Throws std::invalid_argument for
  // an hour outside 0-23 or a minute or second outside 0-59: a time of day never wraps into the next.
  static engine::LocalTime GetNotificationTime(const NotificationInfo& info);

 protected:
  void onApplicationFocus(bool focused) override;
};
