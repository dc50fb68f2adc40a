#pragma once
// Local notifications of a desktop run: there is no tray to show them in, so they are kept for the run
// and each request is written to the device log.
#include <vector>

#include "device/NotificationService.h"

namespace device {

class DesktopNotificationService final : public NotificationService {
 public:
  void cancelAllScheduled() override;
  void registerChannel(const NotificationChannel& channel) override;
  int send(const std::string& channelId, const LocalNotification& notification) override;

  const std::vector<LocalNotification>& scheduled() const { return scheduled_; }

 private:
  std::vector<LocalNotification> scheduled_;
  int nextId_ = 1;
};

}  // namespace device
