#pragma once
#include <memory>
#include <vector>

#include "data/tables/ConfigManager.h"
#include "data/tables/GameEnums.h"
#include "data/tables/NotificationInfoData.h"

class NotificationInfoMgr : public TableManager<NotificationInfoMgr> {
 public:
  std::vector<std::shared_ptr<NotificationInfoData>> allNotifications;

  // One row of the type drawn at random; null when the type has none.
  std::shared_ptr<NotificationInfoData> GetNotificationByType(NotificationType type) const;

 protected:
  void ReadFile() override;
};
