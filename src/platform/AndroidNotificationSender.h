#pragma once
// Keeps every notification requested in this run and schedules it with the device's notification
// service on the channel "channel_id". Its state belongs to the process, not to an object.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "platform/NotificationInfo.h"

class AndroidNotificationSender : public engine::Behaviour {
 public:
  static constexpr const char* kChannelId = "channel_id";
  static constexpr const char* kListenerObject = "NotificationBehaviour";
  static constexpr int kRepeatHours = 12;

  // Records the notification, then schedules it.
  static void SendNotification(const std::string& title, const std::string& text, int day, int hour,
                               int minute, int second, const std::string& smallIconId,
                               const std::string& largeIconId, bool isEveryDay);
  // Schedules a recorded notification; throws std::invalid_argument when its time of day is no time.
  static void SendNotification(const NotificationInfo& info, bool isEveryDay);
  // Once: the channel, and the object that hears focus changes.
  static void Init();
  // Numbers restart at 1; every scheduled notification is cancelled and the channel registered again.
  static void ResetNotificationChannel();
  // Everything recorded, scheduled again from today's date, each with its own repeat.
  static void ReSendNotification();

  static bool IsInitialized();
  static const std::vector<NotificationInfo>& NotificationInfos();
  static int NextNotificationId();
};
