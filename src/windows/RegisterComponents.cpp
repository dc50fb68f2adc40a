#include "windows/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "windows/offline/UIOfflineWindow.h"
#include "windows/popups/UIGoodReputationWindow.h"
#include "windows/popups/UINetworkWindow.h"
#include "windows/popups/UITipsModelPopup.h"
#include "windows/result/UIGameResultWindow.h"
#include "windows/result/UILevelEndWindow.h"
#include "windows/result/UILoadingWindow.h"
#include "windows/shop/UIGotoShopPopup.h"
#include "windows/shop/UIShopPopup.h"
#include "windows/shop/UIShopPopup_Min.h"

namespace windows {

void RegisterComponents(engine::ComponentRegistry& registry) {
  if (registry.find("UILevelEndWindow")) return;  // once per registry
  registry.add<UILevelEndWindow, engine::Behaviour>("UILevelEndWindow");
  registry.add<UIGameResultWindow, engine::Behaviour>("UIGameResultWindow");
  registry.add<UILoadingWindow, engine::Behaviour>("UILoadingWindow");
  registry.add<UIGoodReputationWindow, engine::Behaviour>("UIGoodReputationWindow");
  registry.add<UIShopPopup, engine::Behaviour>("UIShopPopup");
  registry.add<UIShopPopup_Min, engine::Behaviour>("UIShopPopup_Min");
  registry.add<UIGotoShopPopup, engine::Behaviour>("UIGotoShopPopup");
  registry.add<UIOfflineWindow, engine::Behaviour>("UIOfflineWindow");
  registry.add<UINetworkWindow, engine::Behaviour>("UINetworkWindow");
  registry.add<UITipsModelPopup, engine::Behaviour>("UITipsModelPopup");
}

}  // namespace windows
