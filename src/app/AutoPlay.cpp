#include "app/AutoPlay.h"

#include <fmt/format.h>

#include "app/AutoPlayText.h"
#include "app/GameLauncher.h"
#include "battle/cannons/BallDeckModel.h"
#include "battle/flow/GameCtrl.h"
#include "battle/map/MapCtrl.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/time/Time.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "windows/result/UIGameResultWindow.h"

namespace {

Foundation::Long2 Money() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players->player().money : Foundation::Long2::zero;
}

int PlayerLevel() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players->player().pveLv : 0;
}

}  // namespace

std::string AutoPlay::Level::Line() const {
  std::string line = fmt::format("level={} frames={} seconds={:.2f} shots={} erases={} coins={} result={}",
                                 level, frames, seconds, shots, erases, autoplay::CoinsText(coins), result);
  line += " " + casts.Field();
  line += " " + arsenal.Fields();
  if (boss) line += " " + boss->Fields();
  line += fmt::format(" upgrades={} tasks={} shop={}", upgrades, tasks, shop);
  if (!stuck.empty()) line += " stuck=" + stuck;
  return line;
}

AutoPlay::AutoPlay(engine::Engine& engine, int levels, std::function<void(const std::string&)> say)
    : _levels(levels), _say(std::move(say)), _arsenal(engine.config().randomSeed.value_or(1)) {
  EventDispatcher& events = *EventDispatcher::Instance();
  _start = events.AddListener(EnumEventType::Event_Game_Start,
                              Listener::lambda([this](BaseEventArgs& a) { OnLevelStart(a); }));
  _next = events.AddListener(EnumEventType::Event_Game_Next,
                             Listener::lambda([this](BaseEventArgs& a) { OnLevelWon(a); }));
  // The cell raises this after every erase that took place.
  _erase = events.AddListener(EnumEventType::Event_BossSkill_BombTrigger,
                              Listener::lambda([this](BaseEventArgs& a) { OnErase(a); }));
  _frameHook = engine.addPhaseHook(engine::FramePhase::Update, [this] { EachFrame(); });
  if (_levels <= 0) _finished = true;
}

AutoPlay::~AutoPlay() {
  if (EventDispatcher* events = EventDispatcher::Instance()) {
    if (_start) events->RemoveListener(EnumEventType::Event_Game_Start, *_start);
    if (_next) events->RemoveListener(EnumEventType::Event_Game_Next, *_next);
    if (_erase) events->RemoveListener(EnumEventType::Event_BossSkill_BombTrigger, *_erase);
  }
}

void AutoPlay::OnLevelStart(BaseEventArgs&) {
  if (_finished) return;
  if (_playing && _won) {
    _current.coins = Money() - _startMoney;
    Finish(_current);
    if (_finished) return;
  }
  _playing = true;
  _won = false;
  _current = Level();
  _current.level = PlayerLevel();
  _startFrame = engine::Time::frameCount();
  _startShots = ShotsFiredSoFar();
  _erases = 0;
  _startMoney = Money();
  _skills.Begin();
  _spending.Begin();
  _arsenal.LevelStarted();
  _props.LevelStarted();
  _visits.LevelStarted(_current.level);
}

void AutoPlay::OnLevelWon(BaseEventArgs&) {
  if (!_playing || _won) return;
  GameCtrl* game = GameCtrl::Instance();
  _won = true;
  _current.frames = engine::Time::frameCount() - _startFrame;
  // A road that ran to its end inside the raise has already cleared the level's time.
  _current.seconds = game && game->GetGameState() == GameState::next ? game->GameTime() : _lastGameTime;
  _current.result = "win";
  TakeLevelCounts();
  _skills.End();
}

// What the level did so far, read when it is won or given up.
void AutoPlay::TakeLevelCounts() {
  _current.shots = ShotsFiredSoFar() - _startShots;
  _current.erases = _erases;
  _current.casts = _skills.Current();
  TakeBossCounts();
  _current.arsenal = _arsenal.LevelCounts();
  _current.arsenal.props = _props.Started();
  _current.arsenal.propCoins = _props.IncomeCoins();
  _current.upgrades = _spending.Count();
  _current.tasks = _visits.Claims();
  _current.shop = _visits.ShopVisits();
}

void AutoPlay::OnErase(BaseEventArgs&) {
  if (_playing && !_won) ++_erases;
}

void AutoPlay::Finish(Level level) {
  _done.push_back(level);
  if (_say) _say(level.Line() + "\n");
  if (static_cast<int>(_done.size()) >= _levels || level.result != "win") {
    _finished = true;
    engine::Application::quit();
  }
}

void AutoPlay::TakeBossCounts() {
  GameCtrl* game = GameCtrl::Instance();
  const bool boss = game && game->CurMap() && game->CurMap()->mapType == MapType::boss;
  const BossLevelCounts counts = _bossCounter.Take();
  if (boss) _current.boss = counts;
}

// A level that cannot be built never starts, so the run would wait for it for good: it ends with the
// level's error instead, once the level won before it has its line.
bool AutoPlay::StopOnLevelError() {
  if (GameLauncher::CompletedSteps() < GameLauncher::kStepCount) return false;
  MapCtrl* map = MapCtrl::Instance();
  if (!map || map->LevelError().empty()) return false;
  if (_playing && _won) {
    _current.coins = Money() - _startMoney;
    _playing = false;
    Finish(_current);
    if (_finished) return true;
  }
  _error = fmt::format("level {} cannot start: {}", PlayerLevel(), map->LevelError());
  _finished = true;
  engine::Application::quit();
  return true;
}

// A window with no answer (or one that does not close it) would hold the run until the level's limit:
// the level's line names it and the run ends.
bool AutoPlay::StopWhenStuck() {
  const std::string& window = _windows.Stuck();
  if (window.empty()) return false;
  if (!_won) {
    GameCtrl* game = GameCtrl::Instance();
    _current.frames = engine::Time::frameCount() - _startFrame;
    _current.seconds = game ? game->GameTime() : 0.f;
    TakeLevelCounts();
  }
  _current.coins = Money() - _startMoney;
  _current.result = "stuck";
  _current.stuck = window;
  _error = fmt::format("stuck on {}: no button the autoplay knows closes it", window);
  Finish(_current);
  return true;
}

// Nothing else is looked at before the first level has started: the start-up makes the game's objects.
// One finger serves the map, the guide, the windows, the rows and the skill bar, one press at a time.
void AutoPlay::EachFrame() {
  if (_finished || StopOnLevelError() || !_playing) return;
  GameCtrl* game = GameCtrl::Instance();
  const bool fighting = !_won && game && game->GetGameState() == GameState::start;
  if (fighting) _lastGameTime = game->GameTime();
  // After the win too: a finger the map had down as the level ended must still come up.
  _arsenal.EachFrame(!_taps.Tapping());
  const bool fingerFree = !_arsenal.FingerDown();
  // A visit's own window is closed by the visit, not by the windows' answers.
  _taps.EachFrame(fingerFree && !_visits.Holding());
  _guide.EachFrame(_taps, fingerFree);
  _visits.EachFrame(_taps, fingerFree, fighting);
  if (!_won) _props.EachFrame(_taps, fingerFree, fighting);
  // The props tab is the props' while they look at it.
  _spending.EachFrame(_taps, fingerFree && !_props.Busy());
  _skills.EachFrame(_taps, fingerFree);
  _windows.EachFrame();
  if (StopWhenStuck()) return;
  if (engine::Time::frameCount() - _startFrame > kMaxLevelFrames) {
    if (!_won) {
      _current.frames = engine::Time::frameCount() - _startFrame;
      _current.seconds = game ? game->GameTime() : 0.f;
      TakeLevelCounts();
    }
    _current.coins = Money() - _startMoney;
    _current.result = "unfinished";
    Finish(_current);
  }
}
