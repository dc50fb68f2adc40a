/*
 * Drives a level from loading to the next one by reacting to battle events, and moves the game
 * state so that a win, a loss or a finish counts only while the fight runs. A won ladder level
 * goes from GameNext through OnMapNext and CheckResult to the star burst and StarBoomEnd, which
 * loads the next map. Several steps continue in callbacks that may run at once or much later, so
 * they hold a handle to the controller. The player's level must go up before StarBoomEnd, which
 * picks the map from it.
 */
#include "battle/flow/GameCtrl.h"

#include <chrono>

#include "battle/BattleEvents.h"
#include "battle/cannons/MagneticCtrl.h"
#include "battle/cannons/SkinCtrl.h"
#include "battle/detail/Lookups.h"
#include "battle/flow/BattleServices.h"
#include "battle/fx/FxCtrl.h"
#include "battle/fx/FxStartBoomModel.h"
#include "battle/map/BlockCtrl.h"
#include "battle/map/MapCtrl.h"
#include "battle/skills/SkillCtrl.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/NTPDate.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/MapMgr.h"
#include "data/tables/Tags.h"
#include "data/tables/WexCommonUtilMgr.h"
#include "engine/core/Cast.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/NumberText.h"
#include "engine/time/Time.h"
#include "platform/PlatformFactory.h"

using battle::detail::Events;
using battle::detail::Players;

namespace {

BattleServices& Services() {
  return *BattleServices::Instance();
}

// One satellite per completed pass.
void InitSatellites(int count) {
  if (MagneticCtrl* satellites = MagneticCtrl::Instance()) satellites->Init(count);
}

void DestroyMapObject() {
  if (engine::SceneObject* map = engine::SceneObject::findWithTag(Tags::map)) engine::Object::destroy(map);
}

// Compares calendar days, not a span of 24 hours: 23:59 and 00:01 two minutes later are different
// days.
bool SameDay(engine::DateTime a, engine::DateTime b) {
  return std::chrono::floor<std::chrono::days>(a) == std::chrono::floor<std::chrono::days>(b);
}

// Prefers the network clock, then the player manager's time. With neither it gives a default date.
engine::DateTime Today() {
  if (Foundation::NTPDate* clock = Foundation::NTPDate::Instance()) return clock->Date();
  PlayerMgr* players = PlayerMgr::Instance();
  return players ? players->Now() : engine::DateTime();
}

// No map counts as no boss, so callers can pass a lookup result directly.
bool IsBoss(const std::shared_ptr<Map>& map) {
  return map && map->mapType == MapType::boss;
}

}  // namespace

void GameCtrl::awake() {
  MonoSingleton::awake();
  Events().AddListener(EnumEventType::Event_Game_Start, Listener::of<&GameCtrl::GameStart>(this));
  Events().AddListener(EnumEventType::Event_Game_Next, Listener::of<&GameCtrl::GameNext>(this));
  Events().AddListener(EnumEventType::Event_Game_ChangeModel, Listener::of<&GameCtrl::ChangeGameModel>(this));
  // The cast picks the overload that takes an event; the other NextMap has no arguments and skips
  // the pending-result check.
  Events().AddListener(
      EnumEventType::Event_Close_ResultWindow,
      Listener::of<static_cast<void (GameCtrl::*)(BaseEventArgs&)>(&GameCtrl::NextMap)>(this));
  Events().AddListener(EnumEventType::Event_Game_Exit, Listener::of<&GameCtrl::GameExit>(this));
  Events().AddListener(EnumEventType::Event_Player_Win, Listener::of<&GameCtrl::PlayerWin>(this));
  Events().AddListener(EnumEventType::Event_Player_Lose, Listener::of<&GameCtrl::PlayerLose>(this));
}

// Mirrors the list in awake. The listeners are bound to this object, so one added there must be
// removed here too.
void GameCtrl::onDestroy() {
  Events().RemoveListener(EnumEventType::Event_Game_Start, Listener::of<&GameCtrl::GameStart>(this));
  Events().RemoveListener(EnumEventType::Event_Game_Next, Listener::of<&GameCtrl::GameNext>(this));
  Events().RemoveListener(EnumEventType::Event_Game_ChangeModel,
                          Listener::of<&GameCtrl::ChangeGameModel>(this));
  Events().RemoveListener(
      EnumEventType::Event_Close_ResultWindow,
      Listener::of<static_cast<void (GameCtrl::*)(BaseEventArgs&)>(&GameCtrl::NextMap)>(this));
  Events().RemoveListener(EnumEventType::Event_Game_Exit, Listener::of<&GameCtrl::GameExit>(this));
  Events().RemoveListener(EnumEventType::Event_Player_Win, Listener::of<&GameCtrl::PlayerWin>(this));
  Events().RemoveListener(EnumEventType::Event_Player_Lose, Listener::of<&GameCtrl::PlayerLose>(this));
  MonoSingleton::onDestroy();
}

void GameCtrl::update() {
  if (_gameState != GameState::start) return;
  // Time grows only while the fight runs, so the reported level time leaves out the wait before
  // the start and the road after the win.
  _gameTime += engine::Time::deltaTime();
  if (BlockCtrl* blocks = BlockCtrl::Instance()) blocks->NotifyAll();
}

// Keeps the mode and the pending result; only the map, the state and the clock go back to their
// start values.
void GameCtrl::ClearLevel() {
  _map = nullptr;
  _gameState = GameState::none;
  _gameTime = 0.f;
}

void GameCtrl::Reset() {
  ClearLevel();
}

void GameCtrl::Init(int lv) {
  PlayerMgr* players = Players();
  // Without a loaded player, -1 falls back to level 1.
  if (lv == -1) lv = players ? players->player().pveLv : 1;
  ClearLevel();
  m_gameModel = GameModel::pve;
  _map = MapMgr::Instance()->GetMapById(lv);
  GameMapChangeArgs change(EnumEventType::Event_Game_MapChange, _map);
  // Listeners hear of the new map before MapCtrl builds it.
  Events().TriggerEvent(change);
  if (MapCtrl* map = MapCtrl::Instance()) map->Init(_map, "");
  if (SkillCtrl* skills = SkillCtrl::Instance()) skills->Init();
  if (Services().initSkills) Services().initSkills();
  InitSatellites(players ? players->GetReincarnationCount() : 0);
}

// Takes effect from any state, unlike the win, loss and next handlers, which need a running fight.
void GameCtrl::GameStart(BaseEventArgs&) {
  _gameState = GameState::start;
}

void GameCtrl::GameNext(BaseEventArgs&) {
  // Leaving the start state here makes a repeated event harmless: the level is counted once.
  if (_gameState != GameState::start) return;
  _gameState = GameState::next;
  engine::Time::setTimeScale(1.f);
  if (m_gameModel == GameModel::pve) OnMapNext();
}

void GameCtrl::OnMapNext() {
  PlayerMgr* players = Players();
  if (!players) return;
  // Still the level just won; it goes up later, in NextMap.
  const int pveLv = players->player().pveLv;
  players->OnTaskDataChanged(QuestType::PassLV, pveLv);
  auto data = std::make_shared<GameOverData>();
  data->lv = pveLv;
  // Must come before ClearLevel, which resets the time and the map this reads.
  DataPlayerMark();
  players->OnPlayerMaxLvChanged(pveLv);
  const int maxMapId = MapMgr::Instance()->GetMaxId();
  // The window may finish after this controller is gone; the handle then gives null and nothing
  // happens.
  engine::Handle<GameCtrl> self(this);
  auto continuation = [self, data, maxMapId] {
    if (GameCtrl* game = self.get()) game->CheckResult(data, maxMapId);
  };
  if (Services().openLevelEndWindow)
    Services().openLevelEndWindow(continuation);
  else
    continuation();
}

void GameCtrl::CheckResult(const std::shared_ptr<GameOverData>& data, int maxMapId) {
  PlayerMgr* players = Players();
  if (!players || !_map) return;
  // A boss that is not the last level goes by way of the result window. Ordinary levels and the
  // last boss go straight on to NextMap.
  if (IsBoss(_map) && _map->id != maxMapId) {
    players->OnTaskDataChanged(QuestType::PassBoss, 1);
    players->OnTaskDataChanged(QuestType::WinBoss, 1);
    DestroyMapObject();
    const int pieces = _map->airPieceCount;
    engine::Handle<GameCtrl> self(this);
    PlayStarBoom([self, data] {
      GameCtrl* game = self.get();
      if (!game) return;
      // Set before the window opens, so that even an immediate close finds its result pending. The
      // level goes up only on that close.
      game->_resultPending = true;
      if (Services().openGameResultWindow) Services().openGameResultWindow(data);
    });
    players->AddBuildPiece(pieces);
    players->RecordPlayer();
    return;
  }
  // Only the last level's boss can get here, as other bosses returned above.
  if (IsBoss(_map)) players->AddCoin(CoinType::diamond, Foundation::Long2(_map->diamondReward));
  NextMap();
}

// The result window's close. Only one close counts per result: a second one (a repeated ad reply) would
// skip a level.
void GameCtrl::NextMap(BaseEventArgs&) {
  if (!_resultPending) {
    engine::Log::warning("GameCtrl: a result window closed with no result pending; ignored");
    return;
  }
  _resultPending = false;
  PlayerMgr* players = Players();
  if (!players) return;
  // The burst has already played before the result window, so this path raises the level and goes
  // directly to StarBoomEnd.
  players->AddPveLv(1);
  players->OnTaskDataChanged(QuestType::FinishGame, 1);
  StarBoomEnd();
}

void GameCtrl::NextMap() {
  PlayerMgr* players = Players();
  if (!players) return;
  players->AddPveLv(1);
  players->OnTaskDataChanged(QuestType::FinishGame, 1);
  DestroyMapObject();
  const int maxMapId = MapMgr::Instance()->GetMaxId();
  // The level was just raised, so one less is the level that was won: after winning 12 the player
  // is at 13 and this looks up 12.
  std::shared_ptr<Map> mapTT = MapMgr::Instance()->GetMapById(players->player().pveLv - 1);
  // Read before the burst, because without an effect its end runs at once and StarBoomEnd replaces
  // the map.
  const int pieces = _map ? _map->airPieceCount : 0;
  engine::Handle<GameCtrl> self(this);
  PlayStarBoom([self, mapTT, maxMapId] {
    GameCtrl* game = self.get();
    if (!game) return;
    if (mapTT && mapTT->id == maxMapId && IsBoss(mapTT) && Services().openLoadingWindow)
      Services().openLoadingWindow();
    game->StarBoomEnd();
  });
  players->AddBuildPiece(pieces);
}

// Without its effect the burst ends at once, so the road never stalls on a missing template.
void GameCtrl::PlayStarBoom(std::function<void()> end) {
  FxCtrl* fx = FxCtrl::Instance();
  MapCtrl* map = MapCtrl::Instance();
  // The end step travels as a std::function inside std::any, so the receiver must cast to exactly
  // that type.
  FxModel* model = fx && map ? fx->PlayFx(SkinCtrl::Instance()->GetStarBoomExName(),
                                          std::vector<std::any>{map->CenterPos, end})
                             : nullptr;
  if (auto* boom = dynamic_cast<FxStartBoomModel*>(model)) {
    boom->Show();
  } else {
    engine::Log::error("GameCtrl: no star burst effect to play; the level goes on without it");
    // Runs inside this call, before the caller's next statement.
    end();
  }
}

void GameCtrl::StarBoomEnd() {
  GameStarBoomEndArgs end(EnumEventType::Event_Game_StarBoomEnd);
  Events().TriggerEvent(end);
  // The popup rules read the raised level, so they see one less than it as the level just won.
  OpenGoodReputationWindow();
  ClearLevel();
  // Other modes end here with no map loaded.
  if (m_gameModel != GameModel::pve) return;
  PlayerMgr* players = Players();
  if (!players) return;
  // Loads only the map; the skills, satellites and map-change event of Init are not repeated here.
  _map = MapMgr::Instance()->GetMapById(players->player().pveLv);
  if (MapCtrl* map = MapCtrl::Instance()) map->Init(_map, "");
}

void GameCtrl::OpenGoodReputationWindow() {
  PlayerMgr* players = Players();
  const auto& common = WexCommonUtilMgr::Instance()->CommonUtil();
  if (!players || !common) return;
  Player& player = players->player();
  const int lv = player.pveLv;
  auto openRating = [] {
    if (Services().openGoodReputationWindow) Services().openGoodReputationWindow();
  };
  // On the day of the first login, two set levels ask for a rating; if the table says 5, that is
  // when the player reaches 6. The second also needs pingFenNum at 3 or less. Otherwise the
  // remove-ads rules get their turn from level 3 on.
  if (SameDay(Today(), player.firstLoginTime)) {
    if (lv - 1 == common->firstGoodWinLv) return openRating();
    if (player.pingFenNum <= 3 && lv - 1 == common->secondGoodWinLv) return openRating();
    if (lv >= 3) OpenRemoveAdsPopup(false);
    return;
  }
  // On later days all these conditions must hold together, and a level just won against a boss
  // does not ask for a rating.
  if (!player.isPingFenDay && player.pingFenCount <= 4 && player.pingFenNum <= 3 &&
      !IsBoss(MapMgr::Instance()->GetMapById(lv - 1)) && player.finishGame_daily >= 1)
    return openRating();
  if (lv >= 3) OpenRemoveAdsPopup(false);
}

void GameCtrl::OpenRemoveAdsPopup(bool) {
  PlayerMgr* players = Players();
  const auto& common = WexCommonUtilMgr::Instance()->CommonUtil();
  if (!players || !common) return;
  Player& player = players->player();
  // On the first day only one set level lets the popup through; on later days any level does.
  if (player.pveLv - 1 != common->showRemoveAdsLv && SameDay(Today(), player.firstLoginTime)) return;
  if (player.isOpenRemoveAdsPopup || player.noAds) return;
  if (Services().openRemoveAdsPopup) Services().openRemoveAdsPopup();
  player.isOpenRemoveAdsPopup = true;
}

std::string GameCtrl::LevelTimeLabel(float gameTime) {
  // Whole division gives the step: 0 to 29 s is "30", 30 s is "60", 299 s is step 10 and "300",
  // and 300 s is step 11 and "over300".
  const int b = engine::truncToInt32(gameTime) / 30 + 1;
  return b <= 10 ? engine::text::toString(b * 30) : std::string("over300");
}

void GameCtrl::DataPlayerMark() const {
  PlatformFactory::Properties properties;
  properties.add("time", LevelTimeLabel(_gameTime));
  // This is the map's table id, not the player's level; 0 when there is no map.
  properties.add("level_id", engine::text::toString(_map ? _map->id : 0));
  PlatformFactory::Instance()->TAEventPropertie("level_time", properties);
}

void GameCtrl::ChangeGameModel(BaseEventArgs& args) {
  // Happens before the arguments are checked, so a bad event also leaves no level loaded, with the
  // mode unchanged.
  ClearLevel();
  engine::Time::setTimeScale(1.f);
  auto* change = dynamic_cast<GameChangeModelArgs*>(&args);
  if (!change) {
    engine::Log::error("GameCtrl: a mode switch needs a mode and a won flag");
    return;
  }
  m_gameModel = change->param1;
  MapMgr* maps = MapMgr::Instance();
  switch (m_gameModel) {
    case GameModel::pve:
      Init(-1);
      break;
    case GameModel::rank: {
      _map = maps->GetMapById(m_rankModelLv);
      if (MapCtrl* map = MapCtrl::Instance()) map->Init(_map, m_rankModelUnlockBall);
      const int maxId = maps->GetMaxId();
      // One satellite per full pass of the table: with 100 levels, level 100 gives 0, 101 gives 1
      // and 250 gives 2. An empty table would divide by zero.
      InitSatellites(maxId == 0 ? 0 : (m_rankModelLv - 1) / maxId);
      break;
    }
    case GameModel::activity: {
      PlayerMgr* players = Players();
      // The activity must be chosen before the mode switch event is sent.
      if (!players || !m_currentActivityConfig) {
        engine::Log::error("GameCtrl: the activity mode needs an activity");
        return;
      }
      auto activityPlayer = players->GetActivityPlayerById(m_currentActivityConfig->id);
      if (!activityPlayer) {
        engine::Log::error("GameCtrl: the player has no record of that activity");
        return;
      }
      ActivityConfigMgr* activities = ActivityConfigMgr::Instance();
      m_activityParaConfig =
          activities->GetActivityParaByIdKillCount(m_currentActivityConfig->id, activityPlayer->finishNum);
      _map = maps->m_activityMap;
      m_currentActivityPower = activities->GetPowerByLv(-1, players->player().pveLv);
      GameMapChangeArgs mapChange(EnumEventType::Event_Game_MapChange, _map);
      // The parameters and power are set by now, so listeners can already read them.
      Events().TriggerEvent(mapChange);
      if (MapCtrl* map = MapCtrl::Instance()) map->Init(_map, "");
      // The second argument is the won flag; progress goes up only after a win.
      if (change->param2) players->OnActivityProgressUpgrade(activityPlayer->configId);
      break;
    }
    default:
      break;
  }
}

// From here a win, loss or next event is ignored until a new start.
void GameCtrl::GameExit(BaseEventArgs&) {
  _gameState = GameState::exit;
}

void GameCtrl::PlayerWin(BaseEventArgs&) {
  if (_gameState != GameState::start) return;
  // Listeners of the game-over event see the state as over; win follows once they have all
  // returned. A second win or loss sent meanwhile is ignored.
  _gameState = GameState::over;
  GameOverArgs over(EnumEventType::Event_Game_Over);
  Events().TriggerEvent(over);
  _gameState = GameState::win;
}

void GameCtrl::PlayerLose(BaseEventArgs&) {
  if (_gameState != GameState::start) return;
  _gameState = GameState::over;
  GameOverArgs over(EnumEventType::Event_Game_Over);
  Events().TriggerEvent(over);
  // Set before the lose event, so its listeners already read the final state.
  _gameState = GameState::lose;
  auto data = std::make_shared<GameOverData>();
  data->lv = _map ? _map->id : 0;
  data->gameState = GameState::lose;
  GameLoseArgs lose(EnumEventType::Event_Game_Lose, data);
  Events().TriggerEvent(lose);
}
