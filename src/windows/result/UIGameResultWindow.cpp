#include "windows/result/UIGameResultWindow.h"

#include "battle/BattleEvents.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/Long2.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/MapMgr.h"
#include "engine/core/Handle.h"
#include "engine/template/Binder.h"
#include "ui/UIController.h"

void UIGameResultWindow::InitWindow(const std::any& arg) {
  _data = nullptr;
  if (const auto* data = std::any_cast<std::shared_ptr<GameOverData>>(&arg)) _data = *data;
  _open = true;
  PlayerMgr* players = PlayerMgr::Instance();
  if (players && players->GetPlayer()) {
    GameMapChangeArgs change(EnumEventType::Event_Game_MapChange,
                             MapMgr::Instance()->GetMapById(players->player().pveLv + 1));
    EventDispatcher::Instance()->TriggerEvent(change);
    if (_data) {
      if (auto won = MapMgr::Instance()->GetMapById(_data->lv)) players->AddMoney(won->moneyReward);
    }
  }
  engine::Handle<UIGameResultWindow> self(this);
  Foundation::Timer::Instance()
      ->Register(kStaySeconds, true,
                 [self](std::vector<std::any>&) {
                   if (UIGameResultWindow* window = self.get()) window->Close();
                 })
      .AddTo(&sceneObject());
}

void UIGameResultWindow::Close() {
  if (!_open) return;
  _open = false;
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIGameResultWindow>();
  CloseResultWindowArgs closed(EnumEventType::Event_Close_ResultWindow);
  EventDispatcher::Instance()->TriggerEvent(closed);
}

void UIGameResultWindow::Bind(engine::Binder<UIGameResultWindow>& b) {
  b.method("Close", &UIGameResultWindow::Close);
}
