// Owned and chosen skins of the interface, the shots of each cannon kind and the bomb launcher.
#include <algorithm>
#include <charconv>

#include "core/EventDispatcher.h"
#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/ActivityConfigMgr.h"

namespace {

bool Holds(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// "y,m,d" at 00:00 UTC; nothing for another form or an impossible date.
std::optional<engine::DateTime> ParseDay(const std::string& text) {
  auto day = ActivityConfigMgr::ParseDateText(text);
  if (!day) return std::nullopt;
  return engine::DateTime(*day);
}

}  // namespace

void PlayerMgr::SetCurUISkinId(int id) {
  _player->curUISkinId = id;
  Raise(EnumEventType::Event_Skin_ChangeUISkin);
}

void PlayerMgr::SetCurBallSkinId(engine::Dictionary<BallType, int> ids) {
  _player->curBallSkinId = std::move(ids);
  Raise(EnumEventType::Event_Skin_ChangeBallSkin);
}

void PlayerMgr::SetCurAutoBallSkinId(int id) {
  _player->curAutoBallSkinId = id;
  Raise(EnumEventType::Event_Skin_ChangeAutoBallSkin);
}

bool PlayerMgr::IsHaveUISkinById(int id) const {
  return Holds(_player->uiSkinIds, id);
}

bool PlayerMgr::IsHaveAutoBallSkinById(int id) const {
  return Holds(_player->autoBallSkinIds, id);
}

bool PlayerMgr::IsHaveBallSkinById(BallType ballType, int id) const {
  const auto* ids = _player->ballSkinIds.tryGet(ballType);
  return ids && Holds(*ids, id);
}

void PlayerMgr::InitSkinData() {
  Player& p = *_player;
  if (p.uiSkinIds.empty()) p.uiSkinIds.push_back(0);
  for (BallType type : _tables->ballSkinTypes()) {
    if (!p.ballSkinIds.containsKey(type)) p.ballSkinIds.set(type, {0});
  }
  if (p.autoBallSkinIds.empty()) p.autoBallSkinIds.push_back(0);
  if (p.curBallSkinId.size() != p.ballSkinIds.size()) {
    for (const auto& entry : p.ballSkinIds) p.curBallSkinId.set(entry.first, 0);
  }
}

// The first activity in its term ever seen dresses the interface once; after the term the choice falls
// back to the default unless the skin was bought.
void PlayerMgr::InitUISkin() {
  engine::DateTime now = Now();
  for (const auto& entry : _player->activityPlayers) {
    auto row = _tables->activityById(entry->configId);
    if (!row || row->startTime == "-1") continue;
    auto start = ParseDay(row->startTime);
    auto end = ParseDay(row->endTime);
    if (!start || !end) {
      Foundation::LogUtility::LogWarning("PlayerMgr: activity " + std::to_string(row->id) +
                                         " has unreadable dates");
      continue;
    }
    if (now < *start || now > *end) continue;
    if (!_player->isChangedSkin) {
      _player->isChangedSkin = true;
      SetCurUISkinId(row->skinId);
    }
    CurActivityUISkins.push_back(row->skinId);
    return;
  }
  if (!Holds(_player->uiSkinIds, _player->curUISkinId)) SetCurUISkinId(0);
}
