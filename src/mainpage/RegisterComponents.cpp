/*
 * Tells the component registry which C++ classes make up the main page, its list rows, its effects
 * and the guide windows. Each row pairs a concrete class with a base type and a string key, and
 * the key is spelled exactly like the class. Most rows give engine::Behaviour as the base;
 * BallUnLockModel gives UIFxModel, and six list rows give ScrollRectItem. The class headers are
 * included because add is a template that takes the class itself as an argument. The function
 * keeps no state of its own: its whole effect is on the registry it is handed.
 */
#include "mainpage/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "mainpage/guide/UIFXClickMapModel_Bg.h"
#include "mainpage/guide/UIFXImageAimAtModel_Bg.h"
#include "mainpage/guide/UIFXUnlockBatteryTipModel_Bg.h"
#include "mainpage/guide/UIGuideTipWindow.h"
#include "mainpage/guide/UIGuideWindow.h"
#include "mainpage/guide/UIMainPageGuide.h"
#include "mainpage/levelstrip/UIMainPageCheckPointItem.h"
#include "mainpage/levelstrip/UIMainPageLevelSlider.h"
#include "mainpage/levelstrip/UIMainPageLvItem.h"
#include "mainpage/levelstrip/UIMainPageTopLvItem.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/propbuttons/UIMainPageVedioBtn.h"
#include "mainpage/propbuttons/UIMainPageVedioBtn_Boom.h"
#include "mainpage/propbuttons/UIMainPageVedioBtn_Money.h"
#include "mainpage/rows/UIBatteryUpPanelItem.h"
#include "mainpage/rows/UIPowerPanelItem.h"
#include "mainpage/rows/UIPropUpPanelItem.h"
#include "mainpage/rows/UIShopPanelItem.h"
#include "mainpage/rows/UISkillUpPanelItem.h"
#include "mainpage/rows/UISkillUpPanelSkillItem.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/UIFxCtrl.h"
#include "mainpage/shared/UINewWeaponWindow.h"
#include "mainpage/shared/fx/BallUnLockModel.h"
#include "mainpage/shared/fx/UIFxSpineModel.h"
#include "mainpage/skillbar/UISkillPanelItem.h"
#include "mainpage/skillbar/UISkillPanelSkillItem.h"
#include "mainpage/slides/UIMainPageItemAnimation.h"
#include "mainpage/slides/UIMoneyPosAdapter.h"
#include "mainpage/standins/MainPageWindows.h"
#include "mainpage/tabs/UIMainPageDownBtn.h"
#include "mainpage/tips/UIMainPageTip.h"
#include "ui/ScrollRectItem.h"
#include "ui/UIFxModel.h"

namespace mainpage {

// The registry is borrowed by reference, so the caller owns it and must have built it before this
// runs. The keys below are distinct, one to a class, and a new row has to keep it that way.
void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<GameGuideCtrl, engine::Behaviour>("GameGuideCtrl");
  registry.add<UIFxCtrl, engine::Behaviour>("UIFxCtrl");
  // The base here is the effect model type instead of plain Behaviour, so this row can't be copied
  // as a pattern for the ones around it.
  registry.add<BallUnLockModel, PelkFramework::UIFxModel>("BallUnLockModel");
  registry.add<UIFxSpineModel, engine::Behaviour>("UIFxSpineModel");
  registry.add<UINewWeaponWindow, engine::Behaviour>("UINewWeaponWindow");
  registry.add<UIMainPage, engine::Behaviour>("UIMainPage");
  registry.add<UIFXClickMapModel_Bg, engine::Behaviour>("UIFXClickMapModel_Bg");
  registry.add<UIFXUnlockBatteryTipModel_Bg, engine::Behaviour>("UIFXUnlockBatteryTipModel_Bg");
  registry.add<UIFXImageAimAtModel_Bg, engine::Behaviour>("UIFXImageAimAtModel_Bg");
  // The base argument need not be the direct parent: UIGuideWindow derives from UIWindow and is
  // still registered as a Behaviour.
  registry.add<UIGuideWindow, engine::Behaviour>("UIGuideWindow");
  registry.add<UIGuideTipWindow, engine::Behaviour>("UIGuideTipWindow");
  registry.add<UIMainPageGuide, engine::Behaviour>("UIMainPageGuide");
  registry.add<UIMainPageDownBtn, engine::Behaviour>("UIMainPageDownBtn");
  registry.add<UIMainPageTopLvItem, engine::Behaviour>("UIMainPageTopLvItem");
  registry.add<UIMainPageCheckPointItem, engine::Behaviour>("UIMainPageCheckPointItem");
  registry.add<UIMainPageLevelSlider, engine::Behaviour>("UIMainPageLevelSlider");
  registry.add<UIMainPageLvItem, engine::Behaviour>("UIMainPageLvItem");
  registry.add<UIMainPageItemAnimation, engine::Behaviour>("UIMainPageItemAnimation");
  registry.add<UIMoneyPosAdapter, engine::Behaviour>("UIMoneyPosAdapter");
  registry.add<UIMainPageTip, engine::Behaviour>("UIMainPageTip");
  // Stand-ins for the windows the page opens, until each window is built.
  registry.add<UIMainPageVedioBtn, engine::Behaviour>("UIMainPageVedioBtn");
  registry.add<UIMainPageVedioBtn_Money, engine::Behaviour>("UIMainPageVedioBtn_Money");
  registry.add<UIMainPageVedioBtn_Boom, engine::Behaviour>("UIMainPageVedioBtn_Boom");
  // List rows name ScrollRectItem as their base, which keeps them apart from the plain behaviours
  // above.
  registry.add<UIBatteryUpPanelItem, ScrollRectItem>("UIBatteryUpPanelItem");
  registry.add<UIPowerPanelItem, ScrollRectItem>("UIPowerPanelItem");
  registry.add<UIPropUpPanelItem, ScrollRectItem>("UIPropUpPanelItem");
  registry.add<UIShopPanelItem, ScrollRectItem>("UIShopPanelItem");
  registry.add<UISkillPanelItem, ScrollRectItem>("UISkillPanelItem");
  // The similar names hide different bases: UISkillPanelItem is a ScrollRectItem, while this one
  // is a plain Behaviour. The same holds for the UISkillUp pair below.
  registry.add<UISkillPanelSkillItem, engine::Behaviour>("UISkillPanelSkillItem");
  registry.add<UISkillUpPanelItem, ScrollRectItem>("UISkillUpPanelItem");
  registry.add<UISkillUpPanelSkillItem, engine::Behaviour>("UISkillUpPanelSkillItem");
}

}  // namespace mainpage
