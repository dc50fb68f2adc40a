#include "mainpage/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/rows/UIBatteryUpPanelItem.h"
#include "mainpage/rows/UIPowerPanelItem.h"
#include "mainpage/rows/UIPropUpPanelItem.h"
#include "mainpage/rows/UIShopPanelItem.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/UIFxCtrl.h"
#include "ui/ScrollRectItem.h"

namespace mainpage {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<GameGuideCtrl, engine::Behaviour>("GameGuideCtrl");
  registry.add<UIFxCtrl, engine::Behaviour>("UIFxCtrl");
  registry.add<UIMainPage, engine::Behaviour>("UIMainPage");
  registry.add<UIMainPageGuide, engine::Behaviour>("UIMainPageGuide");
  registry.add<UIBatteryUpPanelItem, ScrollRectItem>("UIBatteryUpPanelItem");
  registry.add<UIPowerPanelItem, ScrollRectItem>("UIPowerPanelItem");
  registry.add<UIPropUpPanelItem, ScrollRectItem>("UIPropUpPanelItem");
  registry.add<UIShopPanelItem, ScrollRectItem>("UIShopPanelItem");
}

}  // namespace mainpage
