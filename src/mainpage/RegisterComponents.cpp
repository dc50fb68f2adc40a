#include "mainpage/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/propbuttons/UIMainPageVedioBtn.h"
#include "mainpage/propbuttons/UIMainPageVedioBtn_Boom.h"
#include "mainpage/propbuttons/UIMainPageVedioBtn_Money.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/UIFxCtrl.h"

namespace mainpage {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<GameGuideCtrl, engine::Behaviour>("GameGuideCtrl");
  registry.add<UIFxCtrl, engine::Behaviour>("UIFxCtrl");
  registry.add<UIMainPage, engine::Behaviour>("UIMainPage");
  registry.add<UIMainPageGuide, engine::Behaviour>("UIMainPageGuide");
  registry.add<UIMainPageVedioBtn, engine::Behaviour>("UIMainPageVedioBtn");
  registry.add<UIMainPageVedioBtn_Money, engine::Behaviour>("UIMainPageVedioBtn_Money");
  registry.add<UIMainPageVedioBtn_Boom, engine::Behaviour>("UIMainPageVedioBtn_Boom");
}

}  // namespace mainpage
