/*
 * Records notifications and schedules them through the device service, numbering them from 1. The
 * first request runs Init, which creates the list, clears the device's schedule, registers the
 * channel and makes a lasting listener object. The overload with separate values records and then
 * schedules; the one taking a NotificationInfo only schedules, which lets ReSendNotification
 * replay the list without growing it. Without a device service the records and numbers still
 * advance, but nothing is sent.
 */
#include "platform/AndroidNotificationSender.h"

#include <chrono>
#include <exception>
#include <optional>

#include "device/NotificationService.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "platform/NotificationInfoCtrl.h"
#include "platform/NotificationSender.h"

namespace {

struct SenderState {
  bool initialized = false;
  // Has no value until Init; code that adds to it must call Init first.
  std::optional<std::vector<NotificationInfo>> infos;
  int notificationId = 1;
};

SenderState& State() {
  static SenderState state;
  // The static initializer registers the reset once, on first use; the comma expression only
  // supplies a value to store. A reset puts back the defaults, so the next request runs Init
  // again.
  static const bool registered = (engine::StaticReset::add(&state, [] { state = SenderState{}; }), true);
  (void)registered;
  return state;
}

device::NotificationChannel GameChannel() {
  device::NotificationChannel channel;
  channel.id = AndroidNotificationSender::kChannelId;
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.importance = 4;
  channel.canShowBadge = true;
  channel.enableLights = true;
  channel.enableVibration = false;
  channel.canBypassDnd = false;
  channel.lockScreenVisibility = 1;
  return channel;
}

}  // namespace

void AndroidNotificationSender::SendNotification(const std::string& title, const std::string& text, int day,
                                                 int hour, int minute, int second,
                                                 const std::string& smallIconId,
                                                 const std::string& largeIconId, bool isEveryDay) {
  Init();
  NotificationInfo info{title, text, day, hour, minute, second, smallIconId, largeIconId, isEveryDay};
  // Recorded before scheduling, so the entry stays in the list even if its time of day makes the
  // next call throw.
  State().infos->push_back(info);
  SendNotification(info, isEveryDay);
}

void AndroidNotificationSender::SendNotification(const NotificationInfo& info, bool isEveryDay) {
  device::LocalNotification notification;
  notification.title = info.title;
  notification.text = info.text;
  notification.smallIcon = info.smallIcon;
  notification.largeIcon = info.largeIcon;
  // May throw; as it runs before the number is advanced, a rejected notification uses up no
  // number.
  notification.fireTime = NotificationSender::GetNotificationTime(info);
  notification.number = State().notificationId;
  notification.repeatInterval = isEveryDay ? std::chrono::hours(kRepeatHours) : std::chrono::seconds(0);
  State().notificationId += 1;
  if (auto service = device::notificationService()) service->send(kChannelId, notification);
}

void AndroidNotificationSender::Init() {
  SenderState& state = State();
  if (state.initialized) return;
  state.infos.emplace();
  // Also cancels what was scheduled before this first call.
  ResetNotificationChannel();
  if (engine::SceneObject* listener = engine::SceneObject::create(kListenerObject)) {
    listener->addComponent<NotificationSender>();
    // The listener must survive scene changes to keep hearing focus changes.
    engine::SceneObject::keepAcrossScenes(listener);
  }
  state.initialized = true;
}

void AndroidNotificationSender::ResetNotificationChannel() {
  State().notificationId = 1;
  auto service = device::notificationService();
  if (!service) return;
  service->cancelAllScheduled();
  service->registerChannel(GameChannel());
}

void AndroidNotificationSender::ReSendNotification() {
  SenderState& state = State();
  // With nothing recorded, the device's schedule is left untouched.
  if (!state.initialized || !state.infos || state.infos->empty()) return;
  ResetNotificationChannel();
  try {
    // Three records get numbers 1, 2 and 3 again, leaving 4 as the next. The first one that throws
    // ends the loop.
    for (const NotificationInfo& info : *state.infos) SendNotification(info, info.isEveryDay);
  } catch (const std::exception& e) {
    engine::Log::error(std::string(NotificationInfoCtrl::kErrorPrefix) + e.what());
  }
}

bool AndroidNotificationSender::IsInitialized() {
  return State().initialized;
}

const std::vector<NotificationInfo>& AndroidNotificationSender::NotificationInfos() {
  // The function returns a reference, so the empty list needs static lifetime.
  static const std::vector<NotificationInfo> none;
  const SenderState& state = State();
  return state.infos ? *state.infos : none;
}

int AndroidNotificationSender::NextNotificationId() {
  return State().notificationId;
}
