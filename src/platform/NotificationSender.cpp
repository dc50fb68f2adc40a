/*
 * Turns a NotificationInfo into the local moment at which it fires, and starts the re-send when
 * focus returns but not when it is lost.
 */
#include "platform/NotificationSender.h"

#include <fmt/format.h>

#include <stdexcept>

#include "device/NotificationService.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"

engine::LocalTime NotificationSender::GetNotificationTime(const NotificationInfo& info) {
  using namespace std::chrono;
  // The sum below would quietly carry an hour of 25 into 01:00 of the following day, so the parts
  // are checked first.
  if (info.hour < 0 || info.hour > 23 || info.minute < 0 || info.minute > 59 || info.second < 0 ||
      info.second > 59)
    throw std::invalid_argument(
        fmt::format("{:02}:{:02}:{:02} is not a time of day", info.hour, info.minute, info.second));
  const auto today = floor<days>(engine::Clock::localNow());
  // With day 1 and hour 20, a call on Monday gives 20:00 on Tuesday.
  const engine::LocalTime fire =
      today + days(info.day) + hours(info.hour) + minutes(info.minute) + seconds(info.second);
  engine::Log::info("RegisterNotification:" + device::LocalTimeText(fire));
  return fire;
}

void NotificationSender::onApplicationFocus(bool focused) {
  if (focused) ReSendNotification();
}
