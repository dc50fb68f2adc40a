#include "mainpage/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/rows/UISkillUpPanelItem.h"
#include "mainpage/rows/UISkillUpPanelSkillItem.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/UIFxCtrl.h"
#include "mainpage/skillbar/UISkillPanelItem.h"
#include "mainpage/skillbar/UISkillPanelSkillItem.h"

namespace mainpage {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<GameGuideCtrl, engine::Behaviour>("GameGuideCtrl");
  registry.add<UIFxCtrl, engine::Behaviour>("UIFxCtrl");
  registry.add<UIMainPage, engine::Behaviour>("UIMainPage");
  registry.add<UIMainPageGuide, engine::Behaviour>("UIMainPageGuide");
  registry.add<UISkillPanelItem, ScrollRectItem>("UISkillPanelItem");
  registry.add<UISkillPanelSkillItem, engine::Behaviour>("UISkillPanelSkillItem");
  registry.add<UISkillUpPanelItem, ScrollRectItem>("UISkillUpPanelItem");
  registry.add<UISkillUpPanelSkillItem, engine::Behaviour>("UISkillUpPanelSkillItem");
}

}  // namespace mainpage
