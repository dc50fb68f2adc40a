#include "mainpage/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/UIFxCtrl.h"

namespace mainpage {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<GameGuideCtrl, engine::Behaviour>("GameGuideCtrl");
  registry.add<UIFxCtrl, engine::Behaviour>("UIFxCtrl");
  registry.add<UIMainPage, engine::Behaviour>("UIMainPage");
  registry.add<UIMainPageGuide, engine::Behaviour>("UIMainPageGuide");
}

}  // namespace mainpage
