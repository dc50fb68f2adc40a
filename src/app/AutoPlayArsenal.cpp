/*
 * Taps the map on a countdown drawn from a seeded generator and reports what a level added to the
 * bomb and satellite totals. A tap spans two frames: the first call of Tap presses, and _tapDown
 * makes the next EachFrame call it again to lift. The level's counts are a fresh reading less the
 * one LevelStarted stored, so LevelStarted has to run before they mean anything.
 */
#include "app/AutoPlayArsenal.h"

#include <fmt/format.h>

#include <vector>

#include "battle/cannons/AutoBallDeckModel.h"
#include "battle/cannons/MagneticCtrl.h"
#include "battle/flow/GameCtrl.h"
#include "battle/map/MapCtrl.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr int kTapFinger = 0;

std::string CoinsText(const Foundation::Long2& coins) {
  if (coins.y == 0) return fmt::format("{}", static_cast<long long>(coins.x));
  return coins.ToString();
}

AutoPlayArsenal::Counts Now() {
  AutoPlayArsenal::Counts c;
  const auto bombs = AutoBallDeckModel::ReleasedSoFar();
  c.bombsAimed = bombs.aimed;
  c.bombsUnaimed = bombs.unaimed;
  c.satellites = MagneticCtrl::Instance() ? MagneticCtrl::Instance()->Count() : 0;
  c.satelliteShots = MagneticCtrl::ShotsSoFar();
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
  _start = Now();
  _framesToTap = std::uniform_int_distribution<int>(60, 240)(_random);
}

AutoPlayArsenal::Counts AutoPlayArsenal::LevelCounts() const {
  // The satellites are not subtracted, so that field stays the number present now. The others are
  // differences: 12 satellite shots now and 4 at the start give 8.
  Counts c = Now();
  c.bombsAimed -= _start.bombsAimed;
  c.bombsUnaimed -= _start.bombsUnaimed;
  c.satelliteShots -= _start.satelliteShots;
  return c;
}

void AutoPlayArsenal::EachFrame(bool fingerFree) {
  // The lift comes before the checks of the game state and of fingerFree, since a press left down
  // would block the finger for good.
  if (_tapDown) {
    Tap();
    return;
  }
  GameCtrl* game = GameCtrl::Instance();
  if (!game || game->GetGameState() != GameState::start) return;
  if (_framesToTap > 0) --_framesToTap;
  // The countdown runs on while the finger is busy, so a tap that fell due meanwhile goes out on
  // the first free frame.
  if (_framesToTap > 0 || !fingerFree) return;
  Tap();
  // Redrawn even when Tap gave up, for instance over the HUD: the next try is another 60 to 240
  // frames away.
  _framesToTap = std::uniform_int_distribution<int>(60, 240)(_random);
}

// Down this frame near the target, up the next: the launcher reads the end of a single touch.
void AutoPlayArsenal::Tap() {
  engine::InputQueue* queue = engine::Input::queue();
  if (!queue) return;
  if (_tapDown) {
    queue->touchUp(kTapFinger, _tapPoint);
    _tapDown = false;
    return;
  }
  engine::Camera* camera = engine::Camera::main();
  MapCtrl* map = MapCtrl::Instance();
  if (!camera || !map) return;
  std::uniform_real_distribution<float> offset(-1.5f, 1.5f);
  const engine::Vector3 world = map->CenterPos + engine::Vector3(offset(_random), offset(_random), 0.f);
  const engine::Vector3 screen = camera->worldToScreenPoint(world);
  // Kept for the lift, which must land where the press did even if the camera has moved.
  _tapPoint = engine::Vector2(screen.x, screen.y);
  if (OverUi(_tapPoint)) return;
  queue->touchDown(kTapFinger, _tapPoint);
  _tapDown = true;
}
