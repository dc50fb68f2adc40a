/*
 * Fills a component registry with the types behind the game's windows, popups, list rows and shop
 * parts, each under a string equal to its class name. Each add call gives the concrete type and
 * the base it is registered with: engine::Behaviour for most, ScrollRectItem for scrolling list
 * rows, and UITaskRow for two kinds of task row. One check at the top turns repeated calls on the
 * same registry into no-ops, and two types are added only where NDEBUG is not defined.
 */
#include "windows/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "ui/ScrollRectItem.h"
#include "windows/activity/UIActivityWindow.h"
#include "windows/activity/UIActivityWindowItem.h"
#include "windows/activity/UIGameResultWindow_Activity.h"
#include "windows/build/UIBuildOfflineWindow.h"
#include "windows/build/UIBuildWindow.h"
#include "windows/build/UIBuildingWindowItem.h"
#include "windows/offline/UIOfflineWindow.h"
#include "windows/pm/UIMainPage_PM.h"
#include "windows/pm/UIPMWindow.h"
#include "windows/popups/MyCountDownText.h"
#include "windows/popups/UIDescTips.h"
#include "windows/popups/UIGoodReputationWindow.h"
#include "windows/popups/UIInterVideoPop.h"
#include "windows/popups/UINetworkWindow.h"
#include "windows/popups/UIStrengthenWindow.h"
#include "windows/popups/UITipsModelPopup.h"
#include "windows/ranking/UIRankGamePage.h"
#include "windows/ranking/UIRankingWindow.h"
#include "windows/ranking/UIRankingWindowItem.h"
#include "windows/result/UIGameResultWindow.h"
#include "windows/result/UILevelEndWindow.h"
#include "windows/result/UILoadingWindow.h"
#include "windows/settings/UISettingWindow.h"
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
#include "windows/skins/UISkinImage.h"
#include "windows/skins/UISkinItem.h"
#include "windows/skins/UISkinWindow.h"
#include "windows/skins/UISkinWindowItem.h"
#include "windows/tasks/UITaskRow.h"
#include "windows/tasks/UITaskWindow.h"
#include "windows/tasks/UITaskWindowItem_Ach.h"
#include "windows/tasks/UITaskWindowItem_Daily.h"

namespace windows {

// The registry is filled in place and nothing is returned, so the call belongs before the first
// lookup of these names. A new window component needs its header included above and an add line
// here.
void RegisterComponents(engine::ComponentRegistry& registry) {
  // UILevelEndWindow stands for the whole list: once find knows it, none of the adds below runs.
  // It has to stay registered here, outside the debug-only block, or a second call would run
  // through the adds again.
  if (registry.find("UILevelEndWindow")) return;  // once per registry
  registry.add<UILevelEndWindow, engine::Behaviour>("UILevelEndWindow");
  registry.add<UIGameResultWindow, engine::Behaviour>("UIGameResultWindow");
  registry.add<UILoadingWindow, engine::Behaviour>("UILoadingWindow");
  registry.add<UIGameResultWindow_Activity, engine::Behaviour>("UIGameResultWindow_Activity");
  registry.add<UIActivityWindow, engine::Behaviour>("UIActivityWindow");
  // The base is ScrollRectItem because the class builds on it: its awake calls
  // ScrollRectItem::awake first. The second template argument has to follow the class if its base
  // changes.
  registry.add<UIActivityWindowItem, ScrollRectItem>("UIActivityWindowItem");
  registry.add<UIGoodReputationWindow, engine::Behaviour>("UIGoodReputationWindow");
  registry.add<UIShopPopup, engine::Behaviour>("UIShopPopup");
  registry.add<UIShopPopup_Min, engine::Behaviour>("UIShopPopup_Min");
  registry.add<UIShopBoomWindow, engine::Behaviour>("UIShopBoomWindow");
  // Among the shop parts this is the one registered as a ScrollRectItem; the coin item after it is
  // a plain Behaviour.
  registry.add<UIShopPopupCoinsNode, ScrollRectItem>("UIShopPopupCoinsNode");
  registry.add<UIShopPopupCoinItem, engine::Behaviour>("UIShopPopupCoinItem");
  registry.add<UIShopPopupGiftPanel, engine::Behaviour>("UIShopPopupGiftPanel");
  registry.add<UIShopPopupGiftItem, engine::Behaviour>("UIShopPopupGiftItem");
  registry.add<UIShopPopupGiftGunItem, engine::Behaviour>("UIShopPopupGiftGunItem");
  registry.add<UIShopPopupSingleGunItem, engine::Behaviour>("UIShopPopupSingleGunItem");
  registry.add<UIShopPopupSkillGiftItem, engine::Behaviour>("UIShopPopupSkillGiftItem");
  registry.add<UIShopPopupBoomItem, engine::Behaviour>("UIShopPopupBoomItem");
  registry.add<UIGotoShopPopup, engine::Behaviour>("UIGotoShopPopup");
  registry.add<UIShopMoneyPopupTip, engine::Behaviour>("UIShopMoneyPopupTip");
  registry.add<UIShopPopupTip, engine::Behaviour>("UIShopPopupTip");
  registry.add<UIOfflineWindow, engine::Behaviour>("UIOfflineWindow");
  registry.add<UINetworkWindow, engine::Behaviour>("UINetworkWindow");
  registry.add<UITipsModelPopup, engine::Behaviour>("UITipsModelPopup");
  registry.add<UIBuildWindow, engine::Behaviour>("UIBuildWindow");
  registry.add<UIBuildingWindowItem, ScrollRectItem>("UIBuildingWindowItem");
  registry.add<UIBuildOfflineWindow, engine::Behaviour>("UIBuildOfflineWindow");
  registry.add<UIRankingWindow, engine::Behaviour>("UIRankingWindow");
  registry.add<UIRankingWindowItem, ScrollRectItem>("UIRankingWindowItem");
  registry.add<UIRankGamePage, engine::Behaviour>("UIRankGamePage");
#ifndef NDEBUG
  // The makers' test panel grants currencies and jumps levels: test builds only.
  registry.add<UIPMWindow, engine::Behaviour>("UIPMWindow");
  // With NDEBUG defined, this function registers neither this name nor the one before it, so
  // nothing used in release builds may count on finding them.
  registry.add<UIMainPage_PM, engine::Behaviour>("UIMainPage_PM");
#endif
  registry.add<UIDescTips, engine::Behaviour>("UIDescTips");
  registry.add<MyCountDownText, engine::Behaviour>("MyCountDownText");
  registry.add<UIInterVideoPop, engine::Behaviour>("UIInterVideoPop");
  registry.add<UIStrengthenWindow, engine::Behaviour>("UIStrengthenWindow");
  registry.add<UITaskWindow, engine::Behaviour>("UITaskWindow");
  // Added ahead of the two rows that name it as their base; keep that order when moving lines.
  registry.add<UITaskRow, ScrollRectItem>("UITaskRow");
  // This row and the next reach ScrollRectItem through UITaskRow, so they name the nearer base
  // here.
  registry.add<UITaskWindowItem_Daily, UITaskRow>("UITaskWindowItem_Daily");
  registry.add<UITaskWindowItem_Ach, UITaskRow>("UITaskWindowItem_Ach");
  registry.add<UISettingWindow, engine::Behaviour>("UISettingWindow");
  registry.add<UISkinWindow, engine::Behaviour>("UISkinWindow");
  // Registered as a plain Behaviour, unlike the activity, building and ranking items, so the
  // "WindowItem" ending does not tell which base to give.
  registry.add<UISkinWindowItem, engine::Behaviour>("UISkinWindowItem");
  registry.add<UISkinItem, engine::Behaviour>("UISkinItem");
  registry.add<UISkinImage, engine::Behaviour>("UISkinImage");
}

}  // namespace windows
