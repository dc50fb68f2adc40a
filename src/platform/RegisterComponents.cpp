/*
 * Fills the given registry with the platform layer's components, from scene items to singleton
 * controllers, each under its class name as text. The text is separate from the type, so renaming
 * a class does not change the name it is registered under.
 */
#include "platform/RegisterComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "platform/AndroidNotificationSender.h"
#include "platform/AndroidPlatformWrapper.h"
#include "platform/CountDownCtrl.h"
#include "platform/IAPCtrl.h"
#include "platform/NetworkCtrl.h"
#include "platform/NotificationInfoCtrl.h"
#include "platform/NotificationSender.h"
#include "platform/TipsCtrl.h"
#include "platform/VideoLoadItem.h"

namespace platform {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<AndroidPlatformWrapper>("AndroidPlatformWrapper");
  registry.add<VideoLoadItem>("VideoLoadItem");
  registry.add<IAPCtrl>("IAPCtrl");
  registry.add<TipsCtrl>("TipsCtrl");
  registry.add<NetworkCtrl>("NetworkCtrl");
  registry.add<CountDownCtrl>("CountDownCtrl");
  registry.add<NotificationInfoCtrl>("NotificationInfoCtrl");
  registry.add<AndroidNotificationSender>("AndroidNotificationSender");
  // NotificationSender derives from AndroidNotificationSender, which is passed here as the second
  // type and is itself registered just before.
  registry.add<NotificationSender, AndroidNotificationSender>("NotificationSender");
}

}  // namespace platform
