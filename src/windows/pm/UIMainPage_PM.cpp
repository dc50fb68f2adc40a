/*
 * Keeps the row count of a scrolling skill list in step with the player's skills. awake fits the
 * background to the screen's safe area and subscribes to the events that change the skills. Those
 * events, like InitPage, end in RebuildRows, which counts afresh and passes the number to the
 * list.
 */
#include "windows/pm/UIMainPage_PM.h"

#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/FixScreen.h"
#include "engine/app/Screen.h"
#include "engine/template/Binder.h"

namespace {

// Both awake and onDestroy loop over this list, so an event added here is subscribed and
// unsubscribed together.
constexpr EnumEventType kRebuildOn[] = {EnumEventType::Event_Player_PurgeDataEnd,
                                        EnumEventType::Event_MainPage_UnlockSkill,
                                        EnumEventType::Event_MainPage_UpgradeSkill};

}  // namespace

void UIMainPage_PM::awake() {
  UIPage::awake();
  const int screenHeight = engine::Screen::height();
  if (engine::RectTransform* bg = _bgRect.get(); bg && screenHeight > 0) {
    const engine::Rect safe = engine::Screen::safeArea();
    // Pulls the top edge down to the end of the safe area. On a 2000 pixel screen whose safe area
    // ends at 1900, the offset is -100 * FixScreen::height / 2000.
    bg->setOffsetMax({0.f, (safe.height + safe.y - static_cast<float>(screenHeight)) *
                               Orvane::FixScreen::height / static_cast<float>(screenHeight)});
  }
  for (EnumEventType type : kRebuildOn)
    EventDispatcher::Instance()->AddListener(type, Listener::of<&UIMainPage_PM::OnSkillsChanged>(this));
}

void UIMainPage_PM::onDestroy() {
  if (EventDispatcher* events = EventDispatcher::Instance())
    for (EnumEventType type : kRebuildOn)
      events->RemoveListener(type, Listener::of<&UIMainPage_PM::OnSkillsChanged>(this));
  UIPage::onDestroy();
}

void UIMainPage_PM::OnSkillsChanged(BaseEventArgs&) {
  RebuildRows();
}

void UIMainPage_PM::RebuildRows() {
  PlayerMgr* players = PlayerMgr::Instance();
  const int skills = players && players->GetPlayer() ? static_cast<int>(players->player().skills.size()) : 0;
  // Rounds up so that a part-filled row counts: 13 skills give 2 + 1 = 3 rows, 12 give 2 and none
  // give 0.
  _itemCount = skills / kSkillsPerRow + (skills % kSkillsPerRow != 0 ? 1 : 0);
  if (ScrollRectEx* list = _scrollViewEx.get()) {
    list->viewCount = _itemCount;
    list->UpdateContne(_itemCount);
  }
}

void UIMainPage_PM::Bind(engine::Binder<UIMainPage_PM>& b) {
  b.field("_bgRect", &UIMainPage_PM::_bgRect).field("_scrollViewEx", &UIMainPage_PM::_scrollViewEx);
}
