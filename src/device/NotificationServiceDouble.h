#pragma once
// Local notifications for tests: what is scheduled now, the channels registered, and every call in order.
#include <string>
#include <vector>

#include "device/NotificationService.h"

namespace device {

struct ScheduledNotification {
  std::string channelId;
  LocalNotification notification;
  int platformId = 0;
};

class NotificationServiceDouble final : public NotificationService {
 public:
  void cancelAllScheduled() override;
  void registerChannel(const NotificationChannel& channel) override;
  int send(const std::string& channelId, const LocalNotification& notification) override;

  const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }
  // "cancelAllScheduled", "registerChannel(channel_id)", "send(channel_id,<title>,<fire time>,<number>)"
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::vector<ScheduledNotification> scheduled_;
  std::vector<NotificationChannel> channels_;
  std::vector<std::string> calls_;
  int nextId_ = 1;
};

}  // namespace device
