/*
 * Draws one leaderboard row and starts a rival's level from it. The list drives a cell through
 * SetIndex, which looks up the shared PlayerMgr rows, while InitData takes a row directly; both
 * end in Show, which remembers the data for the see button. When the result animation ends, list
 * cells look up their row again. OnSeeBtnClick then stores the rival's level in GameCtrl, switches
 * the game mode and opens the rival page.
 */
#include "windows/ranking/UIRankingWindowItem.h"

#include "battle/BattleEvents.h"
#include "battle/flow/GameCtrl.h"
#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "core/ToolsUtil.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/MapMgr.h"
#include "data/tables/RankingConfigMgr.h"
#include "engine/template/Binder.h"
#include "engine/text/Format.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/ranking/UIRankGamePage.h"

namespace {

void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->setActive(shown);
}

void SetShown(engine::Component* c, bool shown) {
  if (c) c->sceneObject().setActive(shown);
}

}  // namespace

void UIRankingWindowItem::awake() {
  ScrollRectItem::awake();
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_ResultWindow_AnimEnd,
                                           Listener::of<&UIRankingWindowItem::OnResultAnimEnd>(this));
}

void UIRankingWindowItem::start() {
  ScrollRectItem::start();
  if (!_seeBtn) return;
  engine::Handle<UIRankingWindowItem> self(this);
  _seeBtn->onClick.addListener([self] {
    if (UIRankingWindowItem* row = self.get()) row->OnSeeBtnClick();
  });
}

void UIRankingWindowItem::onDestroy() {
  // The dispatcher may already be gone at teardown. The listener is rebuilt from the same method
  // and object as in awake, so it names the same registration.
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_ResultWindow_AnimEnd,
                           Listener::of<&UIRankingWindowItem::OnResultAnimEnd>(this));
  ScrollRectItem::onDestroy();
}

void UIRankingWindowItem::SetIndex(int value) {
  ScrollRectItem::SetIndex(value);
  const auto& rows = PlayerMgr::Instance()->rankingRoleDatas();
  // Only rows that exist: a small board fills fewer cells.
  if (value < 0 || value >= static_cast<int>(rows.size())) return;
  const auto& row = rows[static_cast<size_t>(value)];
  // The mark follows the row's rank, not its place in the excerpt: a row in position 4 with rank
  // 57 passes 56 and shows 57.
  Show(row, row ? row->rank - 1 : value);
}

void UIRankingWindowItem::InitData(const std::shared_ptr<RankingRoleData>& data, int index) {
  Show(data, index);
}

void UIRankingWindowItem::ShowRank(engine::Image* medal, MyText* number, int i) {
  // Medal and number are switched in opposite ways on each call, so a reused cell drops its former
  // mark. Index 2 gets medal 3 and index 3 the number 4.
  const bool medalled = i >= 0 && i <= 2;
  if (medal) {
    medal->sceneObject().setActive(medalled);
    if (medalled) medal->setSprite(AssetHelper::GetMinCiMedalPic(i + 1));
  }
  if (number) {
    number->sceneObject().setActive(!medalled);
    if (!medalled) number->setText(std::to_string(i + 1));
  }
}

void UIRankingWindowItem::Show(const std::shared_ptr<RankingRoleData>& data, int rankIndex) {
  // Stored even when null, so the see button cannot act on the row shown before.
  _roleData = data;
  if (!data) return;
  SetShown(_emptyGo.get(), data->isEmpty);
  SetShown(_itemGo.get(), !data->isEmpty);
  // A gap row stops here; the fields of its hidden item part keep their old contents.
  if (data->isEmpty) return;
  ShowRank(_minciImg.get(), _minciText.get(), rankIndex);
  if (engine::Image* flag = _countryImg.get()) flag->setSprite(AssetHelper::GetCountry(data->country));
  if (MyText* name = _nameText.get()) name->setText(ToolsUtil::GetSubString(data->name, kNameWidth));
  if (MyText* level = _leveText.get()) level->setText(engine::text::format("Lv.{0}", data->num));
  SetShown(_isPlayer.get(), data->isPlayer);
  SetShown(_seeBtn.get(), !data->isPlayer);
}

void UIRankingWindowItem::OnResultAnimEnd(BaseEventArgs&) {
  // A row with _isItem off ignores the event and keeps what it was given, since its index need not
  // point at its data.
  if (_isItem) SetIndex(Index());
}

void UIRankingWindowItem::OnSeeBtnClick() {
  const std::shared_ptr<RankingRoleData> rival = _roleData;
  if (!rival || rival->isEmpty) return;
  auto config = RankingConfigMgr::Instance()->GetRankingConfigByLv(rival->num);
  // With no config for the level, nothing has changed yet and the window stays open.
  if (!config) return;
  GameCtrl* game = GameCtrl::Instance();
  const int level = static_cast<int>(rival->num);
  if (game) {
    // Level and ball are stored before the mode change event, so its listeners can already read
    // them.
    game->m_rankModelLv = level;
    game->m_rankModelUnlockBall = config->unlockBall;
  }
  const int maxMapId = MapMgr::Instance()->maxMapId;
  // Subtracting one keeps the last map in its own cycle. With 50 maps, level 100 gives born 1 and
  // level 50, and level 120 gives born 2 and level 20. A map count of zero avoids the division and
  // leaves the level whole.
  const int born = maxMapId == 0 ? 0 : (level - 1) / maxMapId;
  RankGameArgs args{level - maxMapId * born, rival->name, born};
  UIController* ui = UIController::Instance();
  if (!ui) return;
  // Closing the window may take this row with it, so the steps below use only locals, not members.
  ui->CloseCurrentWindow();
  GameChangeModelRivalArgs change(EnumEventType::Event_Game_ChangeModel, GameModel::rank, false,
                                  config->unlockBall);
  EventDispatcher::Instance()->TriggerEvent(change);
  // The page takes the rival's data only through InitData, so it is filled right after opening.
  if (UIRankGamePage* page = ui->OpenPage<UIRankGamePage>(UIPrefabPath::UI_RankGamePage))
    page->InitData(args);
}

void UIRankingWindowItem::Bind(engine::Binder<UIRankingWindowItem>& b) {
  b.field("_itemGo", &UIRankingWindowItem::_itemGo)
      .field("_emptyGo", &UIRankingWindowItem::_emptyGo)
      .field("_isPlayer", &UIRankingWindowItem::_isPlayer)
      .field("_minciImg", &UIRankingWindowItem::_minciImg)
      .field("_minciText", &UIRankingWindowItem::_minciText)
      .field("_countryImg", &UIRankingWindowItem::_countryImg)
      .field("_nameText", &UIRankingWindowItem::_nameText)
      .field("_leveText", &UIRankingWindowItem::_leveText)
      .field("_isItem", &UIRankingWindowItem::_isItem)
      .field("_seeBtn", &UIRankingWindowItem::_seeBtn)
      .field("_selfRect", &UIRankingWindowItem::_selfRect);
}
