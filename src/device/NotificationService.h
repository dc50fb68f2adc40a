#pragma once
// The device's local notifications: channels, scheduling and cancelling. Focus changes reach the game
// through the engine's Application::setFocus, not through this service.
#include <chrono>
#include <memory>
#include <string>

#include "engine/time/ClockSource.h"

namespace device {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 0;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  bool canBypassDnd = false;
  int lockScreenVisibility = 0;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  engine::LocalTime fireTime{};
  int number = 0;
  std::chrono::seconds repeatInterval{0};  // 0: once
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void cancelAllScheduled() = 0;
  virtual void registerChannel(const NotificationChannel& channel) = 0;
  // The platform's id of the scheduled notification.
  virtual int send(const std::string& channelId, const LocalNotification& notification) = 0;
};

// The installed service (the desktop one from the engine's start) and its replacement.
std::shared_ptr<NotificationService> notificationService();
void setNotificationService(std::shared_ptr<NotificationService> service);

// "2024-01-02 04:15:10"
std::string LocalTimeText(engine::LocalTime time);

}  // namespace device
