#include "app/AutoPlayArsenal.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <vector>

#include "battle/BattleEvents.h"
#include "battle/cannons/AutoBallDeckModel.h"
#include "battle/cannons/MagneticCtrl.h"
#include "battle/flow/GameCtrl.h"
#include "battle/map/MapCtrl.h"
#include "battle/props/PropCtrl.h"
#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "core/NTPDate.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/PropConfigMgr.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr std::array kPropTurns = {PropType::batteryUpSpeed, PropType::skillUpTime, PropType::incomeUp,
                                   PropType::boom, PropType::autoBomb};
constexpr int kTapFinger = 0;

Foundation::Long2 Money() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players->player().money : Foundation::Long2::zero;
}

engine::UtcTime NetworkNow() {
  if (Foundation::NTPDate* clock = Foundation::NTPDate::Instance()) return clock->Date();
  return engine::Clock::utcNow();
}

std::string CoinsText(const Foundation::Long2& coins) {
  if (coins.y == 0) return fmt::format("{}", static_cast<long long>(coins.x));
  return coins.ToString();
}

AutoPlayArsenal::Counts Now(const Foundation::Long2& propCoins, int props) {
  AutoPlayArsenal::Counts c;
  const auto bombs = AutoBallDeckModel::ReleasedSoFar();
  c.bombsAimed = bombs.aimed;
  c.bombsUnaimed = bombs.unaimed;
  c.satellites = MagneticCtrl::Instance() ? MagneticCtrl::Instance()->Count() : 0;
  c.satelliteShots = MagneticCtrl::ShotsSoFar();
  c.props = props;
  c.propCoins = propCoins;
  return c;
}

// A finger on the map, not on the HUD: a tap there would press a button too.
bool OverUi(engine::Vector2 point) {
  engine::EventSystem* system = engine::EventSystem::current();
  if (!system) return false;
  engine::PointerEventData data(system);
  data.position = point;
  std::vector<engine::RaycastResult> hits;
  system->raycastAll(data, hits);
  return !hits.empty();
}

}  // namespace

std::string AutoPlayArsenal::Counts::Fields() const {
  return fmt::format(
      "bombs_aimed={} bombs_unaimed={} satellites={} satellite_shots={} props={} prop_coins={}", bombsAimed,
      bombsUnaimed, satellites, satelliteShots, props, CoinsText(propCoins));
}

AutoPlayArsenal::AutoPlayArsenal(uint64_t seed) : _random(seed) {}

void AutoPlayArsenal::LevelStarted() {
  _start = Now(Foundation::Long2::zero, 0);
  _level = Counts();
  _framesToTap = std::uniform_int_distribution<int>(60, 240)(_random);
  _moneyBeforeFrame = Money();
  StartNextProp();
}

AutoPlayArsenal::Counts AutoPlayArsenal::LevelCounts() const {
  Counts now = Now(_level.propCoins, _level.props);
  Counts c = now;
  c.bombsAimed -= _start.bombsAimed;
  c.bombsUnaimed -= _start.bombsUnaimed;
  c.satelliteShots -= _start.satelliteShots;
  return c;
}

void AutoPlayArsenal::EachFrame(bool fingerFree) {
  const Foundation::Long2 money = Money();
  if (_running == PropType::incomeUp && money > _moneyBeforeFrame) {
    const float add = PropCtrl::Instance() ? PropCtrl::Instance()->MoneyAdd : 0.f;
    _level.propCoins = _level.propCoins + (money - _moneyBeforeFrame) * (add / (1.f + add));
  }
  _moneyBeforeFrame = money;
  if (_running && NetworkNow() >= _propEnds) EndProp();
  if (_tapDown) {
    Tap();
    return;
  }
  GameCtrl* game = GameCtrl::Instance();
  if (!game || game->GetGameState() != GameState::start) return;
  if (_framesToTap > 0) --_framesToTap;
  if (_framesToTap > 0 || !fingerFree) return;
  Tap();
  _framesToTap = std::uniform_int_distribution<int>(60, 240)(_random);
}

// Down this frame near the target, up the next: the launcher reads the end of a single touch.
void AutoPlayArsenal::Tap() {
  engine::InputQueue* queue = engine::Input::queue();
  engine::Camera* camera = engine::Camera::main();
  MapCtrl* map = MapCtrl::Instance();
  if (!queue || !camera || !map) return;
  std::uniform_real_distribution<float> offset(-1.5f, 1.5f);
  if (!_tapDown) {
    const engine::Vector3 world = map->CenterPos + engine::Vector3(offset(_random), offset(_random), 0.f);
    const engine::Vector3 screen = camera->worldToScreenPoint(world);
    _tapPoint = engine::Vector2(screen.x, screen.y);
    if (OverUi(_tapPoint)) return;
    queue->touchDown(kTapFinger, _tapPoint);
    _tapDown = true;
  } else {
    queue->touchUp(kTapFinger, _tapPoint);
    _tapDown = false;
  }
}

// As the main page starts a prop: the controller first, then the event the cannons and the launcher
// recompute on. A boom entry is used once: one bomb per use.
void AutoPlayArsenal::StartNextProp() {
  if (_running) EndProp();
  PropCtrl* props = PropCtrl::Instance();
  if (!props) return;
  const PropType type = kPropTurns[static_cast<size_t>(_nextProp)];
  _nextProp = (_nextProp + 1) % static_cast<int>(kPropTurns.size());
  auto config = PropConfigMgr::Instance()->GetPropConfigByType(type);
  if (!config) return;
  props->UsePropBegin(type, config->operand);
  PropUseingArgs using_(EnumEventType::Event_Prop_Useing, type, config->operand);
  EventDispatcher::Instance()->TriggerEvent(using_);
  ++_level.props;
  _running = type;
  _propEnds = NetworkNow() + std::chrono::milliseconds(static_cast<int64_t>(config->duration * 1000.f));
}

void AutoPlayArsenal::EndProp() {
  if (!_running) return;
  const PropType type = *_running;
  _running.reset();
  if (PropCtrl* props = PropCtrl::Instance()) props->UsePropEnd(type);
}
