/*
 * Opens the leaderboard on freshly built ranking data and reports its closing to the rest of the
 * game through events. InitWindow rebuilds the rows in PlayerMgr, finds the player's own row and
 * sizes the list; the row cells then read the same PlayerMgr data by index. Closing runs through
 * OnCloseBtnClick and the OnClose listener, which share _openByResult and _isAds to decide who
 * announces the end of the result window.
 */
#include "windows/ranking/UIRankingWindow.h"

#include "battle/BattleEvents.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "engine/animation/Tweening.h"
#include "engine/template/Binder.h"
#include "engine/text/Format.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"

namespace {

void RaiseItemsBack() {
  EventArgsTwo<bool, bool> back(EnumEventType::Event_MainPage_ItemAnimation, true, false);
  EventDispatcher::Instance()->TriggerEvent(back);
}

void RaiseResultClosed() {
  CloseResultWindowArgs closed(EnumEventType::Event_Close_ResultWindow);
  EventDispatcher::Instance()->TriggerEvent(closed);
}

}  // namespace

void UIRankingWindow::awake() {
  UIWindow::awake();
  OpenAnimation.push_back(std::make_shared<ScaleInOutAnimation>(_bg.get(), 0.f, 1.f, engine::Ease::Linear,
                                                                UIAnimationSpeed::FASTER));
  engine::Handle<UIRankingWindow> self(this);
  // One handler serves both the close button and a tap on the backdrop, which needs a Button
  // component on the _bgAll object.
  auto close = [self] {
    if (UIRankingWindow* window = self.get()) window->OnCloseBtnClick();
  };
  if (_closeBtn) _closeBtn->onClick.addListener(close);
  if (_bgAll)
    if (auto* backdrop = _bgAll->sceneObject().getComponent<engine::Button>())
      backdrop->onClick.addListener(close);
  // The list's configured view count is saved here because InitWindow overwrites it; without the
  // copy, one small board would shrink the list for later, larger ones.
  if (ScrollRectEx* list = _scrollRectEx.get()) _viewCount = list->viewCount;
  OnClose.addListener([self] {
    if (UIRankingWindow* window = self.get()) window->OnPanelClose();
  });
}

void UIRankingWindow::InitWindow(const std::any& arg) {
  _isAds = false;
  // The pointer form of any_cast gives null for an empty argument or another type, so both count
  // as false instead of throwing.
  const bool* byResult = std::any_cast<bool>(&arg);
  _openByResult = byResult && *byResult;
  PlayerMgr& players = *PlayerMgr::Instance();
  // The data must be rebuilt before the rows are read, counted and searched.
  players.InitNewRankingDatas();
  const auto& rows = players.rankingRoleDatas();
  const int size = static_cast<int>(rows.size());
  // Both are reset so that a board without the player does not keep the row of an earlier opening.
  _selfResultData = nullptr;
  _index = -1;
  for (int i = 0; i < size; ++i) {
    if (rows[static_cast<size_t>(i)] && rows[static_cast<size_t>(i)]->isPlayer) {
      _selfResultData = rows[static_cast<size_t>(i)];
      // This is the position in the excerpt, which can differ from the row's rank.
      _index = i;
      break;
    }
  }
  if (ScrollRectEx* list = _scrollRectEx.get()) {
    // The smaller of the two counts is used: with a saved count of 8, 5 rows give 5 and 20 rows
    // give 8. It is set before UpdateContne receives the size.
    list->viewCount = _viewCount >= size ? size : _viewCount;
    list->UpdateContne(size);
  }
  if (UIRankingWindowItem* self = _selfItem.get())
    engine::tween::scale(self->transform(), kSelfPulseScale, kSelfPulseSeconds)
        .setEase(engine::Ease::OutQuad)
        .setUpdate(true);
}

void UIRankingWindow::OnPanelClose() {
  // This test and the one in OnCloseBtnClick are opposite on _isAds, so at most one of them raises
  // the result event for a closing.
  if (!_isAds && _openByResult) RaiseResultClosed();
  RaiseItemsBack();
}

void UIRankingWindow::OnCloseBtnClick() {
  RaiseItemsBack();
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIRankingWindow>();
  if (_openByResult && _isAds) RaiseResultClosed();
}

void UIRankingWindow::ShowStanding(int rankIndex, int country, const std::string& name, float level,
                                   bool isPlayer) {
  // Rank, flag and name change only for the player's own row; the level is written either way.
  if (isPlayer) {
    UIRankingWindowItem::ShowRank(_currentminciImg.get(), _currentminciText.get(), rankIndex);
    if (engine::Image* flag = _currentcountryImg.get()) flag->setSprite(AssetHelper::GetCountry(country));
    if (MyText* shown = _currentnameText.get()) shown->setText(name);
  }
  if (MyText* shown = _currentlevelText.get()) shown->setText(engine::text::format("Lv.{0}", level));
}

void UIRankingWindow::SetPlayerRoleData() {
  if (!_selfResultData) return;
  ShowStanding(_index, _selfResultData->country, _selfResultData->name, _selfResultData->num,
               _selfResultData->isPlayer);
}

void UIRankingWindow::SetLastPlayerRoleData() {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!_selfResultData || !players || !players->GetPlayer()) return;
  const Player& player = players->player();
  const auto& last = player.lastPlayerStar;
  // The earlier record supplies the index, country and player flag, while name and level come from
  // the current row. Without an earlier record the flag is false, so the country 0 passed below is
  // not used and only the level changes.
  const bool lastIsPlayer = last && last->isPlayer;
  ShowStanding(player.lastPlayerStarIndex, last ? last->country : 0, _selfResultData->name,
               _selfResultData->num, lastIsPlayer);
}

void UIRankingWindow::Bind(engine::Binder<UIRankingWindow>& b) {
  b.field("_bgAll", &UIRankingWindow::_bgAll)
      .field("_bg", &UIRankingWindow::_bg)
      .field("_closeBtn", &UIRankingWindow::_closeBtn)
      .field("_scrollRectEx", &UIRankingWindow::_scrollRectEx)
      .field("_currentlevelText", &UIRankingWindow::_currentlevelText)
      .field("_currentminciImg", &UIRankingWindow::_currentminciImg)
      .field("_currentminciText", &UIRankingWindow::_currentminciText)
      .field("_currentcountryImg", &UIRankingWindow::_currentcountryImg)
      .field("_currentnameText", &UIRankingWindow::_currentnameText)
      .field("_selfItem", &UIRankingWindow::_selfItem);
}
