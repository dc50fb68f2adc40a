/*
 * Adds offlineMaxTime seconds to the local time to find when the offline store is full, splits
 * that moment into a day offset and a time of day, and sends it as a notification that does not
 * repeat. The repeating notice follows, with its hour taken from its table row. Both sends share
 * one try block, so when the first one throws, the second is not attempted.
 */
#include "platform/NotificationInfoCtrl.h"

#include <chrono>
#include <exception>
#include <stdexcept>

#include "data/tables/IncomeConfigMgr.h"
#include "data/tables/NotificationInfoMgr.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "platform/AndroidNotificationSender.h"
#include "ui/LanguageCtrl.h"

namespace {

std::string Text(int id) {
  LanguageCtrl* language = LanguageCtrl::Instance();
  return language ? language->GetLanguageById(id) : std::string();
}

}  // namespace

void NotificationInfoCtrl::RegisterMessage() {
  using namespace std::chrono;
  const auto offlineRow = NotificationInfoMgr::Instance()->GetNotificationByType(NotificationType::Offline);
  const auto dailyRow = NotificationInfoMgr::Instance()->GetNotificationByType(NotificationType::Timing);
  const auto& income = IncomeConfigMgr::Instance()->IncomeConfig();
  // Without an income row the delay is 0, so the notification gets day offset 0 and the current
  // time.
  const int storeFullIn = income ? income->offlineMaxTime : 0;

  const engine::LocalTime now = engine::Clock::localNow();
  const engine::LocalTime fire = now + seconds(storeFullIn);
  // Flooring both moments to midnight counts calendar days, not 24-hour spans: at 22:00 with 14400
  // seconds the store is full at 02:00, so the offset is 1.
  const auto fireDay = floor<days>(fire);
  const int dayOffset = static_cast<int>((fireDay - floor<days>(now)).count());
  const hh_mm_ss timeOfDay{floor<seconds>(fire - fireDay)};
  try {
    if (!offlineRow) throw std::runtime_error("no notification of the type Offline");
    AndroidNotificationSender::SendNotification(Text(offlineRow->tipsLangId), Text(offlineRow->titleId),
                                                dayOffset, static_cast<int>(timeOfDay.hours().count()),
                                                static_cast<int>(timeOfDay.minutes().count()),
                                                static_cast<int>(timeOfDay.seconds().count()), "", "", false);
    if (!dailyRow) throw std::runtime_error("no notification of the type Timing");
    // A triggerTime of 8 gives the hour 20, on the next day.
    AndroidNotificationSender::SendNotification(Text(dailyRow->tipsLangId), Text(dailyRow->titleId), 1,
                                                dailyRow->triggerTime + 12, 0, 0, "", "", true);
  } catch (const std::exception& e) {
    engine::Log::error(std::string(kErrorPrefix) + e.what());
  }
}
