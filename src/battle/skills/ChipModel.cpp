/*
 * Carries a cut-out image away from the map and recycles the object that shows it. A caller takes
 * a chip from the pool, hands it image, start point and target through Init, then starts one of
 * the two animations. Either one ends by returning the object to the pool, so the caller has
 * nothing to release.
 */
#include "battle/skills/ChipModel.h"

#include "engine/animation/Tweening.h"
#include "engine/asset/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"

using engine::Vector3;

ChipModel* ChipModel::Take() {
  engine::SceneObject* object = engine::TemplatePool::shared().spawn(kTemplate);
  if (!object) return nullptr;  // the pool has logged the missing template
  auto* chip = object->getComponent<ChipModel>();
  return chip ? chip : object->addComponent<ChipModel>();
}

void ChipModel::awake() {
  auto* sp = getComponent<engine::SpriteRenderer>();
  if (!sp) sp = sceneObject().addComponent<engine::SpriteRenderer>();
  _sp = engine::Handle<engine::SpriteRenderer>(sp);
}

void ChipModel::Init(std::shared_ptr<engine::Texture2D> tex, Vector3 bornPos, engine::Transform* target) {
  _target = engine::Handle<engine::Transform>(target);
  if (engine::SpriteRenderer* sp = _sp.get())
    sp->sprite = tex ? engine::Sprite::whole(std::move(tex)) : nullptr;
  transform().setLocalScale(Vector3::one());
  transform().setPosition(bornPos);
}

void ChipModel::DoUfoAnimation() {
  // As a child of the target, the chip has its local zero on the target itself, so the move below
  // homes in on it even while it travels.
  if (engine::Transform* target = _target.get()) transform().setParent(target, true);
  transform().setLocalScale(Vector3::one());
  engine::Sequence seq = engine::tween::sequence(&sceneObject());
  // The shrink runs beside the move and ends at 0.9 s, so the chip has no size left for the last
  // tenth of its flight.
  seq.append(engine::tween::localMove(transform(), Vector3::zero(), kFlight))
      .join(engine::tween::scale(transform(), 0.f, kUfoShrink));
  seq.onComplete([this] { ReturnPool(); });
}

void ChipModel::DoHoleAnimation() {
  engine::tween::scale(transform(), 0.f, kFlight).onComplete([this] { ReturnPool(); });
}

void ChipModel::ReturnPool() {
  engine::TemplatePool::shared().despawn(&sceneObject());
}
