/*
 * Turns the shield's pieces around its centre and makes a piece glow when something touches it.
 * The glow is looked up once at creation and hidden until the first hit.
 */
#include "battle/boss/BossShieldSkill.h"

#include "engine/animation/Tweening.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void BossShieldSkill::Attract() {
  const engine::Vector3 centre = transform().position();
  const float degrees = 30.f * engine::Time::deltaTime();
  for (engine::Transform* child : transform().children())
    child->rotateAround(centre, engine::Vector3(0.f, 0.f, 1.f), degrees);
}

void BossShieldChild::Init() {
  ChildTrigger::Init();
  // Without a "guang" child the handle stays empty, and a hit still runs the callback, which then
  // returns at once.
  if (engine::Transform* glow = transform().find("guang")) {
    _childSp =
        engine::Handle<engine::SpriteRenderer>(glow->sceneObject().getComponent<engine::SpriteRenderer>());
    glow->sceneObject().setActive(false);
  }
  _onAction = [this] { OnTriggerCallBack(); };
}

// A new hit starts a glow beside any running one.
void BossShieldChild::OnTriggerCallBack() {
  engine::SpriteRenderer* glow = _childSp.get();
  if (!glow) return;
  glow->sceneObject().setActive(true);
  glow->color.a = 0.f;
  engine::Sequence seq = engine::tween::sequence(&glow->sceneObject());
  seq.append(engine::tween::fade(*glow, 1.f, 0.2f)).append(engine::tween::fade(*glow, 0.f, 0.2f));
  // Each loop fades in and out in 0.4 seconds, so three take 1.2; starting and ending at alpha 0,
  // they join without a jump.
  seq.setLoops(3, engine::LoopType::Restart);
}
