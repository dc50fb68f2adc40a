#include "mainpage/page/UIMainPage.h"

#include "core/EventDispatcher.h"
#include "engine/scene/SceneObject.h"
#include "mainpage/skillbar/UISkillPanelItem.h"
#include "ui/ScrollRectEx.h"

namespace {

// One row per eight skills, each with a cell of its own.
void ShowSkillBar(engine::Transform& page) {
  engine::Transform* list = page.find("SkillList");
  ScrollRectEx* bar = list ? list->sceneObject().getComponent<ScrollRectEx>() : nullptr;
  if (!bar) return;
  const int rows = UISkillPanelItem::RowCount(static_cast<int>(UISkillPanelItem::BarSkills().size()));
  bar->viewCount = rows;
  bar->UpdateContne(rows);
}

}  // namespace

void UIMainPage::InitPage(const std::any&) {
  ShowSkillBar(transform());
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_MainPage_UnlockSkill,
                                           Listener::of<&UIMainPage::OnUnlockSkill>(this));
}

void UIMainPage::onDestroy() {
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_MainPage_UnlockSkill,
                           Listener::of<&UIMainPage::OnUnlockSkill>(this));
  UIPage::onDestroy();
}

void UIMainPage::OnUnlockSkill(BaseEventArgs&) {
  ShowSkillBar(transform());
}

void UIMainPageGuide::InitPage(const std::any&) {
  ShowSkillBar(transform());
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_MainPage_UnlockSkill,
                                           Listener::of<&UIMainPageGuide::OnUnlockSkill>(this));
}

void UIMainPageGuide::onDestroy() {
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_MainPage_UnlockSkill,
                           Listener::of<&UIMainPageGuide::OnUnlockSkill>(this));
  UIPage::onDestroy();
}

void UIMainPageGuide::OnUnlockSkill(BaseEventArgs&) {
  ShowSkillBar(transform());
}
