#include "windows/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "ui/ScrollRectItem.h"
#include "windows/offline/UIOfflineWindow.h"
#include "windows/popups/UIGoodReputationWindow.h"
#include "windows/popups/UINetworkWindow.h"
#include "windows/popups/UITipsModelPopup.h"
#include "windows/result/UIGameResultWindow.h"
#include "windows/result/UILevelEndWindow.h"
#include "windows/result/UILoadingWindow.h"
#include "windows/shop/UIGotoShopPopup.h"
#include "windows/shop/UIShopBoomWindow.h"
#include "windows/shop/UIShopMoneyPopupTip.h"
#include "windows/shop/UIShopPopup.h"
#include "windows/shop/UIShopPopupBoomItem.h"
#include "windows/shop/UIShopPopupCoinItem.h"
#include "windows/shop/UIShopPopupCoinsNode.h"
#include "windows/shop/UIShopPopupGiftGunItem.h"
#include "windows/shop/UIShopPopupGiftItem.h"
#include "windows/shop/UIShopPopupGiftPanel.h"
#include "windows/shop/UIShopPopupSingleGunItem.h"
#include "windows/shop/UIShopPopupSkillGiftItem.h"
#include "windows/shop/UIShopPopupTip.h"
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
  registry.add<UIShopPopupCoinsNode, ScrollRectItem>("UIShopPopupCoinsNode");
  registry.add<UIShopPopupCoinItem, engine::Behaviour>("UIShopPopupCoinItem");
  registry.add<UIShopPopupGiftPanel, engine::Behaviour>("UIShopPopupGiftPanel");
  registry.add<UIShopPopupGiftItem, engine::Behaviour>("UIShopPopupGiftItem");
  registry.add<UIShopPopupGiftGunItem, engine::Behaviour>("UIShopPopupGiftGunItem");
  registry.add<UIShopPopupSingleGunItem, engine::Behaviour>("UIShopPopupSingleGunItem");
  registry.add<UIShopPopupSkillGiftItem, engine::Behaviour>("UIShopPopupSkillGiftItem");
  registry.add<UIShopPopupBoomItem, engine::Behaviour>("UIShopPopupBoomItem");
  registry.add<UIGotoShopPopup, engine::Behaviour>("UIGotoShopPopup");
  registry.add<UIShopBoomWindow, engine::Behaviour>("UIShopBoomWindow");
  registry.add<UIShopMoneyPopupTip, engine::Behaviour>("UIShopMoneyPopupTip");
  registry.add<UIShopPopupTip, engine::Behaviour>("UIShopPopupTip");
  registry.add<UIOfflineWindow, engine::Behaviour>("UIOfflineWindow");
  registry.add<UINetworkWindow, engine::Behaviour>("UINetworkWindow");
  registry.add<UITipsModelPopup, engine::Behaviour>("UITipsModelPopup");
}

}  // namespace windows
