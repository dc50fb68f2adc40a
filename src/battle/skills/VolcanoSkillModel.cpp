/*
 * Runs as a chain of callbacks: Init places the volcano at the map centre and starts a slide, the
 * end of the slide calls Attack, and Attack registers a timer whose ticks call Erupt. Erupt starts
 * the animation, and the listener registered in awake calls FireChild once that animation
 * completes. The slide and the timer both outlive the call that starts them, so Stop cancels the
 * two.
 */
#include "battle/skills/VolcanoSkillModel.h"

#include "battle/detail/Lookups.h"
#include "battle/map/MapCtrl.h"
#include "battle/skills/SplitSkillChildModel.h"
#include "core/Timer.h"
#include "engine/animation/Tweening.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"

using battle::detail::MapCentre;
using engine::Vector3;

namespace {

constexpr const char* kEruption = "start";

}  // namespace

void VolcanoSkillModel::awake() {
  BaseSkillModel::awake();
  if (engine::Transform* fire = transform().find("fire"))
    _fireTrans = engine::Handle<engine::Transform>(fire);
  if (engine::Transform* node = transform().find("skeleton"))
    _skeletonAnimation =
        engine::Handle<engine::SkeletonPlayer>(node->sceneObject().getComponent<engine::SkeletonPlayer>());
  // Bombs are tied to the end of the animation, not to the timer tick. Without a skeleton the id
  // stays -1 and nothing is thrown.
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    _completeListener = skeleton->state().onComplete([this](engine::AnimTrack& entry) {
      if (entry.animationName() == kEruption) FireChild();
    });
}

void VolcanoSkillModel::onDestroy() {
  BaseSkillModel::onDestroy();
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    if (_completeListener >= 0) skeleton->state().remove(_completeListener);
}

void VolcanoSkillModel::Init(Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) {
  MapCtrl* map = MapCtrl::Instance();
  // pos is where the slide ends, not where it starts; without a map it is used unchanged.
  const Vector3 target = map ? map->CellContactPoint(pos, false) : pos;
  Place(MapCentre(), angle, config, 1.f);
  _power = BasePower(_skillConfig ? _skillConfig->radius : 0.f);
  _slide.kill();
  _slide = engine::tween::move(transform(), target, kSlide);
  _slide.onComplete([this] {
    // A volcano sent back to the pool mid-slide must not enter the next map.
    if (!sceneObject().activeInHierarchy()) return;
    StickToMap();
    Attack();
  });
}

void VolcanoSkillModel::Attack() {
  if (!sceneObject().activeInHierarchy()) return;
  StopTimer();
  _eruptions = 0;
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(kEruptionInterval, kEruptions, [this](std::vector<std::any>&) { Erupt(); })
                    .AddTo(&sceneObject());
}

void VolcanoSkillModel::Erupt() {
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    skeleton->state().setAnimation(0, kEruption, false);
  // Counts 1 to 5 return here; the sixth call stops the timer and gives the volcano back.
  if (++_eruptions < kEruptions) return;
  StopTimer();
  ReturnPool();
}

void VolcanoSkillModel::FireChild() {
  const Vector3 crater = _fireTrans ? _fireTrans->position() : transform().position();
  // Moves the start outwards from the map centre: a volcano at offset (3, 4, 0) gives the
  // direction (0.6, 0.8, 0), which kStartOffset then scales.
  const Vector3 start =
      crater + (transform().position() - MapCentre()).normalized() * SplitSkillChildModel::kStartOffset;
  // The bombs get the row's raw radius; each applies the activity step itself.
  SplitSkillChildModel::Throw(SplitSkillChildModel::kVolcanoTemplate, start,
                              _skillConfig ? _skillConfig->speed : 0.f,
                              _skillConfig ? _skillConfig->radius : 0.f, FxScale(), false, Kind());
}

void VolcanoSkillModel::StopTimer() {
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
}

void VolcanoSkillModel::Stop(BaseEventArgs& args) {
  // A slide that completed later would call Attack and register a new timer, so both are cancelled
  // before the base class stops.
  _slide.kill();
  StopTimer();
  BaseSkillModel::Stop(args);
}
