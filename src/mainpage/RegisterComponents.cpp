#include "mainpage/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "mainpage/guide/UIFXClickMapModel_Bg.h"
#include "mainpage/guide/UIFXImageAimAtModel_Bg.h"
#include "mainpage/guide/UIFXUnlockBatteryTipModel_Bg.h"
#include "mainpage/guide/UIGuideTipWindow.h"
#include "mainpage/guide/UIGuideWindow.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/UIFxCtrl.h"
#include "mainpage/shared/UINewWeaponWindow.h"
#include "mainpage/shared/fx/BallUnLockModel.h"
#include "mainpage/shared/fx/UIFxSpineModel.h"
#include "ui/UIFxModel.h"

namespace mainpage {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<GameGuideCtrl, engine::Behaviour>("GameGuideCtrl");
  registry.add<UIFxCtrl, engine::Behaviour>("UIFxCtrl");
  registry.add<BallUnLockModel, PelkFramework::UIFxModel>("BallUnLockModel");
  registry.add<UIFxSpineModel, engine::Behaviour>("UIFxSpineModel");
  registry.add<UINewWeaponWindow, engine::Behaviour>("UINewWeaponWindow");
  registry.add<UIMainPage, engine::Behaviour>("UIMainPage");
  registry.add<UIFXClickMapModel_Bg, engine::Behaviour>("UIFXClickMapModel_Bg");
  registry.add<UIFXUnlockBatteryTipModel_Bg, engine::Behaviour>("UIFXUnlockBatteryTipModel_Bg");
  registry.add<UIFXImageAimAtModel_Bg, engine::Behaviour>("UIFXImageAimAtModel_Bg");
  registry.add<UIGuideWindow, engine::Behaviour>("UIGuideWindow");
  registry.add<UIGuideTipWindow, engine::Behaviour>("UIGuideTipWindow");
  registry.add<UIMainPageGuide, engine::Behaviour>("UIMainPageGuide");
}

}  // namespace mainpage
