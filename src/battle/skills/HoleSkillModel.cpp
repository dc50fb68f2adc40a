/*
 * Burns growing circles at one spot, paced by a skeleton animation and a timer. Init places the
 * hole and plays "start"; its completion calls Attack, which loops "attack" and registers the
 * burns. The last burn plays "finish", whose completion returns the object to the pool. The
 * texture cut out by a burn comes back through a callback and is given to a chip that shrinks into
 * the hole.
 */
#include "battle/skills/HoleSkillModel.h"

#include "battle/map/CellEvents.h"
#include "battle/map/MapCtrl.h"
#include "battle/skills/ChipModel.h"
#include "battle/skills/EraseSender.h"
#include "core/EventDispatcher.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "core/Timer.h"
#include "data/tables/GameAudio.h"
#include "engine/scene/SceneObject.h"

using engine::Vector3;

void HoleSkillModel::awake() {
  BaseSkillModel::awake();
  if (engine::Transform* node = transform().find("skeleton"))
    _skeletonAnimation =
        engine::Handle<engine::SkeletonPlayer>(node->sceneObject().getComponent<engine::SkeletonPlayer>());
  // Subscribed once per object, so reuse from the pool adds no second listener; the id is kept for
  // onDestroy, with -1 meaning none.
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    _completeListener =
        skeleton->state().onComplete([this](engine::AnimTrack& entry) { OnSpineAnimationComplete(entry); });
}

void HoleSkillModel::onDestroy() {
  BaseSkillModel::onDestroy();
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    if (_completeListener >= 0) skeleton->state().remove(_completeListener);
}

void HoleSkillModel::Init(Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) {
  MapCtrl* map = MapCtrl::Instance();
  // The base Init is not called, since the hole does not fly: it is set on the contact point at
  // once, or on the given point when there is no map.
  Place(map ? map->CellContactPoint(pos, false) : pos, angle, config, 1.f);
  _power = BasePower(_skillConfig ? _skillConfig->radius : 0.f);
  if (InActivityMode()) {
    // A power of 40 stepped to 60, for instance, enlarges the hole 1.5 times.
    const int32_t stepped = ActivityStep(static_cast<float>(_power));
    // The hole's look grows with its power; a zero power has no size to scale from.
    if (_power != 0)
      transform().setLocalScale(transform().localScale() *
                                (static_cast<float>(stepped) / static_cast<float>(_power)));
    _power = stepped;
  }
  StickToMap();
  // A timer left from an earlier use would burn during the new "start" animation.
  StopTimer();
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    skeleton->state().setAnimation(0, "start", false);
}

// Completions under other names, such as a loop of "attack", are ignored.
void HoleSkillModel::OnSpineAnimationComplete(engine::AnimTrack& entry) {
  if (entry.animationName() == "start") {
    Attack();
  } else if (entry.animationName() == "finish") {
    StopTimer();
    if (auto* audio = PelkFramework::AudioCtrl::Instance())
      audio->StopSingleSound2D(std::string(GameAudio::laserStar));
    ReturnPool();
  }
}

void HoleSkillModel::Attack() {
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    skeleton->state().setAnimation(0, "attack", true);
  _burns = 0;
  _radius = static_cast<float>(_power);
  StopTimer();
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(kBurnInterval, kBurns, [this](std::vector<std::any>&) { Burn(); })
                    .AddTo(&sceneObject());
}

void HoleSkillModel::Burn() {
  PlaySound2D(GameAudio::laserStar);
  EraseMaskTexArgs args(EnumEventType::Event_Cell_EraseMask_Tex, transform().position(), _radius,
                        [this](std::shared_ptr<engine::Texture2D> tex) { EraseMaskTex(std::move(tex)); });
  {
    // The scope closes right after the raise, so later erases are not counted for this hole's
    // kind.
    EraseSender::Scope sender(Kind());
    EventDispatcher::Instance()->TriggerEvent(args);
  }
  ++_burns;
  if (_burns == kBurns) {
    if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
      skeleton->state().setAnimation(0, "finish", false);
    // This was the timer's last call, so the handle is only dropped.
    _timerEvent = {};
  }
  // Sets the radius of the next burn, always from _power, so growth is linear: with power 50 the
  // second circle gets 55 and the tenth 95. The value set after the tenth goes unused, as Attack
  // starts again from _power.
  _radius = (1.f + 0.1f * static_cast<float>(_burns)) * static_cast<float>(_power);
}

void HoleSkillModel::EraseMaskTex(std::shared_ptr<engine::Texture2D> tex) {
  if (ChipModel* chip = ChipModel::Take()) {
    chip->Init(std::move(tex), transform().position(), &transform());
    chip->DoHoleAnimation();
  }
}

// Does nothing on an empty handle, so it can be called on every path, whether or not a timer is
// running.
void HoleSkillModel::StopTimer() {
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
}

void HoleSkillModel::Stop(BaseEventArgs& args) {
  // The timer goes first, so no burn can follow once the base has stopped the object.
  StopTimer();
  BaseSkillModel::Stop(args);
}
