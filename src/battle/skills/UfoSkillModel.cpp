/*
 * The flight has two parts told apart by _isInit: a straight approach to the target point, then an
 * orbit round the map centre. Attack starts the lifts at the change between them. Each Lift stores
 * its contact point and sends an erase event, whose answer brings the cut-out texture to
 * EraseMaskTex for the chip.
 */
#include "battle/skills/UfoSkillModel.h"

#include "battle/detail/Lookups.h"
#include "battle/map/CellEvents.h"
#include "battle/map/MapCtrl.h"
#include "battle/skills/ChipModel.h"
#include "battle/skills/EraseSender.h"
#include "core/EventDispatcher.h"
#include "core/Timer.h"
#include "data/tables/GameAudio.h"

using battle::detail::MapCentre;
using engine::Vector3;

void UfoSkillModel::Init(Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) {
  _targetPos = pos;
  // The start lies on the line from the centre through the target. A target 4 units out gives a
  // start 7 units out, and the 3 units between take a third of a second at speed 9.
  Place(pos + (pos - MapCentre()).normalized() * kStartBeyond, angle, config, 1.f);
  _isInit = true;
  _power = SkillPower(_skillConfig ? _skillConfig->radius : 0.f);
}

void UfoSkillModel::Move(float deltaTime) {
  if (_isInit) {
    transform().setPosition(transform().position() + transform().up() * (kApproachSpeed * deltaTime));
    const Vector3 up = transform().up();
    const Vector3 past = transform().position() - _targetPos;
    // The dot product turns positive once the saucer is beyond its target, however far one frame
    // carries it. Coming straight down on a target at y = 4, it is -0.1 at y = 4.1 and 0.05 at y =
    // 3.95, where the attack begins.
    if (up.x * past.x + up.y * past.y > 0.f) {
      _isInit = false;
      Attack();
    }
    return;
  }
  // Twenty lifts at 0.2 s last 4 s, so the saucer covers about 100 degrees while it fires.
  transform().rotateAround(MapCentre(), Vector3(0.f, 0.f, 1.f), kOrbitDegreesPerSecond * deltaTime);
}

void UfoSkillModel::Attack() {
  PlaySound2D(GameAudio::laserStar);
  StopTimer();
  _shots = 0;
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(kFireInterval, kShots, [this](std::vector<std::any>&) { Lift(); })
                    .AddTo(&sceneObject());
}

void UfoSkillModel::Lift() {
  MapCtrl* map = MapCtrl::Instance();
  // Kept in a member because EraseMaskTex places the chip there.
  _contactPos = map ? map->CellContactPoint(transform()) : MapCentre();
  EraseMaskTexArgs args(EnumEventType::Event_Cell_EraseMask_Ufo, _contactPos, static_cast<float>(_power),
                        [this](std::shared_ptr<engine::Texture2D> tex) { EraseMaskTex(std::move(tex)); });
  {
    EraseSender::Scope sender(Kind());
    EventDispatcher::Instance()->TriggerEvent(args);
  }
  if (++_shots < kShots) return;
  StopTimer();
  ReturnPool();
}

void UfoSkillModel::EraseMaskTex(std::shared_ptr<engine::Texture2D> tex) {
  if (ChipModel* chip = ChipModel::Take()) {
    chip->Init(std::move(tex), _contactPos, &transform());
    chip->DoUfoAnimation();
  }
}

void UfoSkillModel::StopTimer() {
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
}

void UfoSkillModel::Stop(BaseEventArgs& args) {
  StopTimer();
  BaseSkillModel::Stop(args);
}
