#include "windows/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "windows/UIGameResultWindow.h"
#include "windows/UIGoodReputationWindow.h"
#include "windows/UILevelEndWindow.h"
#include "windows/UILoadingWindow.h"
#include "windows/UINetworkWindow.h"
#include "windows/UIOfflineWindow.h"
#include "windows/UIShopPopup.h"
#include "windows/UIShopPopup_Min.h"
#include "windows/UITipsModelPopup.h"

namespace windows {

void RegisterComponents(engine::ComponentRegistry& registry) {
  if (registry.find("UILevelEndWindow")) return;  // once per registry
  registry.add<UILevelEndWindow, engine::Behaviour>("UILevelEndWindow");
  registry.add<UIGameResultWindow, engine::Behaviour>("UIGameResultWindow");
  registry.add<UILoadingWindow, engine::Behaviour>("UILoadingWindow");
  registry.add<UIGoodReputationWindow, engine::Behaviour>("UIGoodReputationWindow");
  registry.add<UIShopPopup, engine::Behaviour>("UIShopPopup");
  registry.add<UIShopPopup_Min, engine::Behaviour>("UIShopPopup_Min");
  registry.add<UIOfflineWindow, engine::Behaviour>("UIOfflineWindow");
  registry.add<UINetworkWindow, engine::Behaviour>("UINetworkWindow");
  registry.add<UITipsModelPopup, engine::Behaviour>("UITipsModelPopup");
}

}  // namespace windows
