/*
 * Strikes once its animation reaches the strike event, without any flight of its own. Init places
 * the object, fixes the power and starts both skeletons; the event then calls Attack, which
 * requests a row of erases from the map's contact point along the object's up axis.
 */
#include "battle/skills/OneHitSkillModel.h"

#include "battle/map/MapCtrl.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

namespace {

// A missing node or component gives an empty handle, which the code here tests before use.
engine::Handle<engine::SkeletonPlayer> SkeletonAt(engine::Transform& root, std::string_view name) {
  engine::Transform* node = root.find(name);
  return engine::Handle<engine::SkeletonPlayer>(
      node ? node->sceneObject().getComponent<engine::SkeletonPlayer>() : nullptr);
}

void PlayStart(engine::SkeletonPlayer* skeleton) {
  if (skeleton) skeleton->state().setAnimation(0, "start", false);
}

}  // namespace

void OneHitSkillModel::awake() {
  BaseSkillModel::awake();
  _skeletonAnimation = SkeletonAt(transform(), "skeleton");
  _shanbaiAnimation = SkeletonAt(transform(), "shanbai");
  // Subscribed once per object, so reuse from the pool does not double the strike.
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    skeleton->state().onEvent([this](engine::AnimTrack&, const engine::SkeletonEvent& e) {
      if (e.name() == kStrikeEvent) Attack();
    });
}

void OneHitSkillModel::Init(Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) {
  Place(pos, angle, config, 1.5f);
  // Must follow Place: it undoes the position and turn the flash takes from its parent.
  if (engine::SkeletonPlayer* flash = _shanbaiAnimation.get())
    flash->transform().setPositionAndRotation(Vector3::zero(), engine::Quaternion::identity());
  _power = SkillPower(_skillConfig ? _skillConfig->radius : 0.f);
  PlayStart(_skeletonAnimation.get());
  PlayStart(_shanbaiAnimation.get());
}

void OneHitSkillModel::Attack() {
  MapCtrl* map = MapCtrl::Instance();
  // Looked up at the strike and not in Init, because the map can change while the animation plays.
  const Vector3 contact = map ? map->CellContactPoint(transform().position(), false) : transform().position();
  const Vector3 step = transform().up() * kCutSpacing;
  const float power = static_cast<float>(_power);
  // The bound is inclusive, so there is one cut more than kCutSteps, the first on the contact
  // point itself.
  for (int k = 0; k <= kCutSteps; ++k) RaiseErase(contact + step * static_cast<float>(k), power);
}
