#include "windows/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "ui/ScrollRectItem.h"
#include "windows/offline/UIOfflineWindow.h"
#include "windows/popups/MyCountDownText.h"
#include "windows/popups/UIDescTips.h"
#include "windows/popups/UIGoodReputationWindow.h"
#include "windows/popups/UIInterVideoPop.h"
#include "windows/popups/UINetworkWindow.h"
#include "windows/popups/UIStrengthenWindow.h"
#include "windows/popups/UITipsModelPopup.h"
#include "windows/result/UIGameResultWindow.h"
#include "windows/result/UILevelEndWindow.h"
#include "windows/result/UILoadingWindow.h"
#include "windows/settings/UISettingWindow.h"
#include "windows/shop/UIShopPopup.h"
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
  registry.add<UIDescTips, engine::Behaviour>("UIDescTips");
  registry.add<MyCountDownText, engine::Behaviour>("MyCountDownText");
  registry.add<UIInterVideoPop, engine::Behaviour>("UIInterVideoPop");
  registry.add<UIStrengthenWindow, engine::Behaviour>("UIStrengthenWindow");
  registry.add<UITaskWindow, engine::Behaviour>("UITaskWindow");
  registry.add<UITaskRow, ScrollRectItem>("UITaskRow");
  registry.add<UITaskWindowItem_Daily, UITaskRow>("UITaskWindowItem_Daily");
  registry.add<UITaskWindowItem_Ach, UITaskRow>("UITaskWindowItem_Ach");
  registry.add<UISettingWindow, engine::Behaviour>("UISettingWindow");
  registry.add<UISkinWindow, engine::Behaviour>("UISkinWindow");
  registry.add<UISkinWindowItem, engine::Behaviour>("UISkinWindowItem");
  registry.add<UISkinItem, engine::Behaviour>("UISkinItem");
  registry.add<UISkinImage, engine::Behaviour>("UISkinImage");
}

}  // namespace windows
