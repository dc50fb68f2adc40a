// The small settings managers: income, common settings, air vehicles, notifications, guide steps.
#include "data/tables/AirVehicleMgr.h"
#include "data/tables/Files.h"
#include "data/tables/GuardedRead.h"
#include "data/tables/GuideMgr.h"
#include "data/tables/IncomeConfigMgr.h"
#include "data/tables/NotificationInfoMgr.h"
#include "data/tables/TableRandom.h"
#include "data/tables/WexCommonUtilMgr.h"

void IncomeConfigMgr::ReadFile() {
  const std::string& path = Files::Get().incomeConfig;
  auto rows = ReadRows<::IncomeConfig>(path);
  // The row check stands before rows[0] because indexing an empty vector is undefined. Only the
  // first row is kept.
  RequireRows(path, rows, 1);
  incomeConfig = rows[0];
}

void WexCommonUtilMgr::ReadFile() {
  const std::string& path = Files::Get().wexCommonUtil;
  auto rows = ReadRows<WexCommonUtil>(path);
  RequireRows(path, rows, 1);
  wexCommonUtil = rows[0];
}

void AirVehicleMgr::ReadFile() {
  const std::string& path = Files::Get().airVehicleConfig;
  GuardedRead(path, " ", [&] { configList = ReadRows<AirVehicleConfig>(path); });
}

std::shared_ptr<AirVehicleConfig> AirVehicleMgr::GetConfigByIndex(int index) const {
  if (index < 0 || index >= MaxConfigCount()) return nullptr;
  return configList[index];
}

std::shared_ptr<AirVehicleConfig> AirVehicleMgr::GetConfigById(int id) const {
  for (const auto& row : configList)
    if (row->id == id) return row;
  return nullptr;
}

void NotificationInfoMgr::ReadFile() {
  allNotifications = ReadRows<NotificationInfoData>(Files::Get().notificationInfo);
}

// Collects the rows of the type, then draws one of them; with three matches Range(0, 3) gives
// index 0, 1 or 2. The empty test must come before the draw, because the default draw answers 0
// for an empty range and that would index an empty vector.
std::shared_ptr<NotificationInfoData> NotificationInfoMgr::GetNotificationByType(
    NotificationType type) const {
  std::vector<std::shared_ptr<NotificationInfoData>> ofType;
  for (const auto& row : allNotifications)
    if (row->type == static_cast<int>(type)) ofType.push_back(row);
  if (ofType.empty()) return nullptr;
  return ofType[TableRandom::Range(0, static_cast<int>(ofType.size()))];
}

void GuideMgr::ReadFile() {
  guideConfigs = ReadRows<GuideConfig>(Files::Get().guideConfig);
}

// Next means the following row of the file, not id + 1: with rows 1, 5, 3 the id 5 leads to 3. The
// last row and an unknown id both give -1. Writing the bound as i + 1 < size also covers an empty
// table, where size() - 1 would wrap around.
int GuideMgr::GetNextGuideId(int id) const {
  for (std::size_t i = 0; i + 1 < guideConfigs.size(); ++i)
    if (guideConfigs[i]->id == id) return guideConfigs[i + 1]->id;
  return -1;
}
