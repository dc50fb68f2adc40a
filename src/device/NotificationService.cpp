/*
 * Holds the shared notification service and implements both the desktop version, which logs, and
 * the test version, which records. Both keep sent notifications in a list until cancelAllScheduled
 * empties it; no code here removes one when its fire time passes. LocalTimeText gives both the
 * same time format.
 */
#include "device/NotificationService.h"

#include <fmt/format.h>

#include "device/DesktopNotificationService.h"
#include "device/NotificationServiceDouble.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace device {

namespace {

std::shared_ptr<NotificationService>& installed() {
  // The first call builds the desktop service and registers a reset that later replaces it with a
  // new one, dropping its scheduled list.
  static std::shared_ptr<NotificationService> service = [] {
    engine::StaticReset::add(&service, [] { service = std::make_shared<DesktopNotificationService>(); });
    return std::make_shared<DesktopNotificationService>();
  }();
  return service;
}

}  // namespace

std::shared_ptr<NotificationService> notificationService() {
  return installed();
}

void setNotificationService(std::shared_ptr<NotificationService> service) {
  // Null is stored as given, and notificationService() then returns null.
  installed() = std::move(service);
}

std::string LocalTimeText(engine::LocalTime time) {
  using namespace std::chrono;
  // Flooring to days gives the midnight at or before the time, so the remainder is never negative,
  // even before 1970.
  const auto day = floor<days>(time);
  const year_month_day date{day};
  // Fractions of a second are cut, not rounded: 04:15:10.900 prints as 04:15:10.
  const hh_mm_ss timeOfDay{floor<seconds>(time - day)};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     timeOfDay.hours().count(), timeOfDay.minutes().count(), timeOfDay.seconds().count());
}

void DesktopNotificationService::cancelAllScheduled() {
  // The id counter is left alone, so ids handed out before a cancel are not reused after it.
  scheduled_.clear();
}

void DesktopNotificationService::registerChannel(const NotificationChannel& channel) {
  engine::Log::info("notifications: channel " + channel.id, "device");
}

int DesktopNotificationService::send(const std::string& channelId, const LocalNotification& notification) {
  scheduled_.push_back(notification);
  engine::Log::info(fmt::format("notifications: {} \"{}\" at {}{}", channelId, notification.title,
                                LocalTimeText(notification.fireTime),
                                notification.repeatInterval.count() > 0
                                    ? fmt::format(", every {} s", notification.repeatInterval.count())
                                    : ""),
                    "device");
  return nextId_++;
}

void NotificationServiceDouble::cancelAllScheduled() {
  calls_.push_back("cancelAllScheduled");
  scheduled_.clear();
}

void NotificationServiceDouble::registerChannel(const NotificationChannel& channel) {
  calls_.push_back("registerChannel(" + channel.id + ")");
  channels_.push_back(channel);
}

int NotificationServiceDouble::send(const std::string& channelId, const LocalNotification& notification) {
  calls_.push_back(fmt::format("send({},{},{},{})", channelId, notification.title,
                               LocalTimeText(notification.fireTime), notification.number));
  // The id is taken once so that the stored record and the returned value agree; the first is 1.
  const int id = nextId_++;
  scheduled_.push_back(ScheduledNotification{channelId, notification, id});
  return id;
}

}  // namespace device
