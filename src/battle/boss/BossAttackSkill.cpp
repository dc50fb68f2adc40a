/*
 * Finds the closest active shot for each turret, plays a beam towards it and gives the shot back
 * to the pool. The skill collects its blocks once in awake, and each DeploySkill passes the config
 * row to all that still exist. A block's work ends in the tween's completion callback, so the
 * callback holds handles instead of pointers: shot and beam may be gone by then.
 */
#include "battle/boss/BossAttackSkill.h"

#include <cmath>
#include "battle/boss/BossSkillNotices.h"

#include "data/tables/FixScreen.h"
#include "data/tables/Tags.h"
#include "engine/animation/Tweening.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"

using engine::Vector3;

void BossAttackBlock::awake() {
  _fireTrans = engine::Handle<engine::Transform>(transform().find("fire"));
}

// The first of equally near shots is taken. Whether the shot still flies when the beam arrives is not
// checked: a shot the pool has handed out again in the meantime goes back too.
void BossAttackBlock::Deploy(const std::shared_ptr<BossSkillConfig>& config) {
  const Vector3 from = transform().position();
  engine::SceneObject* nearest = nullptr;
  float nearestDistance = 0.f;
  for (engine::SceneObject* shot : engine::SceneObject::findAllWithTag(Tags::ball)) {
    if (!shot->activeSelf()) continue;
    const Vector3 at = shot->transform().position();
    const float distance = std::hypot(at.x - from.x, at.y - from.y);
    // The reach is exclusive and measured without z: with otherInfo 3, a shot at distance 3 is
    // passed over.
    if (distance >= config->otherInfo) continue;
    if (!nearest || distance < nearestDistance) {
      nearest = shot;
      nearestDistance = distance;
    }
  }
  if (!nearest) return;
  sceneObject().setActive(true);
  const Vector3 to = nearest->transform().position();
  transform().setUp(Vector3(to.x - from.x, to.y - from.y, 0.f));
  engine::Transform* fire = _fireTrans.get();
  engine::Handle<engine::SceneObject> target(nearest);
  engine::Handle<engine::Transform> beam(fire);
  auto shootDown = [target, beam] {
    engine::SceneObject* shot = target.get();
    // The notice goes out only for a shot still active; the despawn call follows in either case.
    if (shot && shot->activeSelf())
      if (auto& told = BossSkillNotices::Instance()->shotDown) told();
    engine::TemplatePool::shared().despawn(target);
    if (engine::Transform* b = beam.get()) b->sceneObject().setActive(false);
  };
  // Without a beam there is no tween to wait for, so the shot goes back at once.
  if (!fire) {
    shootDown();
    return;
  }
  fire->sceneObject().setActive(true);
  engine::tween::scaleY(*fire, nearestDistance * kBeamPerUnit * Orvane::FixScreen::unit, 0.1f)
      .onComplete(shootDown);
}

void BossAttackSkill::awake() {
  for (BossAttackBlock* block : getComponentsInChildren<BossAttackBlock>()) _blocks.emplace_back(block);
}

void BossAttackSkill::DeploySkill(const std::shared_ptr<BossSkillConfig>& config) {
  for (const auto& handle : _blocks)
    if (BossAttackBlock* block = handle.get()) block->Deploy(config);
}
