/*
 * Opens the activity list with a scaling panel, sizes it to the player's records and closes it
 * again. awake attaches the animation, the backdrop tap and the close listener once; InitWindow
 * then counts the rows and hands the number to the scroll list, whose rows look up their own
 * records by index.
 */
#include "windows/activity/UIActivityWindow.h"

#include <memory>

#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "engine/template/Binder.h"
#include "ui/EventTriggerListener.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"

namespace {

void ItemsBack() {
  EventArgsTwo<bool, bool> args(EnumEventType::Event_MainPage_ItemAnimation, true, false);
  EventDispatcher::Instance()->TriggerEvent(args);
}

}  // namespace

void UIActivityWindow::awake() {
  UIWindow::awake();
  if (engine::RectTransform* bg = _bg.get())
    OpenAnimation.push_back(
        std::make_shared<ScaleInOutAnimation>(bg, 0.f, 1.f, engine::Ease::Linear, kScaleSeconds));
  if (engine::RectTransform* backdrop = _bgAll.get()) {
    EventTriggerListener::Get(&backdrop->sceneObject())
        ->SetEventHandle(EnumTouchEventType::OnClick,
                         OnTouchEventHandle::Of(this, [this](engine::SceneObject*, engine::BaseEventData*,
                                                             const TouchParams&) { OnCloseBtnClick(); }));
  }
  // The list's starting view count is kept because InitWindow may lower the list's own value.
  if (ScrollRectEx* list = _scrollRectEx.get()) _viewCount = list->viewCount;
  // The listener captures nothing, so it does not depend on the window still being alive.
  OnClose.addListener([] { ItemsBack(); });
}

void UIActivityWindow::InitWindow(const std::any&) {
  PlayerMgr* players = PlayerMgr::Instance();
  const int records =
      players && players->GetPlayer() ? static_cast<int>(players->player().activityPlayers.size()) : 0;
  const int rows = records + 1;  // the placeholder last
  ScrollRectEx* list = _scrollRectEx.get();
  if (!list) return;
  // The view count must not exceed the rows. With two records rows is 3, so a starting count of 5
  // is cut to 3. Without a player only the placeholder is left.
  if (_viewCount >= rows) list->viewCount = rows;
  list->UpdateContne(rows);
}

void UIActivityWindow::OnCloseBtnClick() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIActivityWindow>();
  ItemsBack();
}

void UIActivityWindow::Bind(engine::Binder<UIActivityWindow>& b) {
  b.field("_bgAll", &UIActivityWindow::_bgAll)
      .field("_bg", &UIActivityWindow::_bg)
      .field("_closeBtn", &UIActivityWindow::_closeBtn)
      .field("_scrollRectEx", &UIActivityWindow::_scrollRectEx);
  b.method("OnCloseBtnClick", &UIActivityWindow::OnCloseBtnClick);
}
