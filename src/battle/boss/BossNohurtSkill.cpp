/*
 * Moves the blockers out and back without end and flashes them when they are touched. awake
 * records each blocker's position and direction and then hides the skill; DeploySkill shows it and
 * starts the sequences from those records. The flash belongs to BossNohurtChild and works apart
 * from the movement.
 */
#include "battle/boss/BossNohurtSkill.h"

#include <fmt/format.h>

#include "core/Utils.h"
#include "engine/animation/Tweening.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"

using engine::Vector3;

void BossNohurtSkill::awake() {
  const int count = transform().childCount();
  for (int i = 0; i < count; ++i) {
    engine::Transform* node = transform().find(fmt::format("nohurt_{}", i));
    if (!node) {
      // A gap in the numbering costs only that blocker; the others keep the angle of their own
      // number.
      engine::Log::error(fmt::format("BossNohurtSkill: the template has no nohurt_{}", i));
      continue;
    }
    // Eight blockers spread evenly around the circle: number 0 gets 22.5 degrees, number 7 gets
    // 337.5.
    const float degrees = 22.5f + 45.f * static_cast<float>(i);
    const Vector3 direction = engine::Quaternion::euler(0.f, 0.f, degrees) * Vector3(0.f, 1.f, 0.f);
    _childDataDict.emplace_back(engine::Handle<engine::Transform>(node),
                                ChildData{node->position(), direction});
  }
  sceneObject().setActive(false);
}

void BossNohurtSkill::DeploySkill(const std::shared_ptr<BossSkillConfig>&) {
  Show();
  Attract();
}

// 1 s out, 2 s still, 1 s back, 2 s still, again and again. A repeated deployment adds a sequence.
void BossNohurtSkill::Attract() {
  for (const auto& [handle, data] : _childDataDict) {
    engine::Transform* node = handle.get();
    if (!node) continue;
    engine::Sequence seq = engine::tween::sequence(&node->sceneObject());
    // The way out is measured from where the node stands now, but the way back aims at the
    // recorded bornPos.
    seq.append(engine::tween::move(*node, node->position() + data.moveDirection * kSwing, 1.f))
        .appendInterval(2.f)
        .append(engine::tween::move(*node, data.bornPos, 1.f))
        .appendInterval(2.f);
    seq.setLoops(-1, engine::LoopType::Restart);
  }
}

void BossNohurtChild::Init() {
  ChildTrigger::Init();
  _childSp = engine::Handle<engine::SpriteRenderer>(getComponent<engine::SpriteRenderer>());
  // The base colour is read once here. Read at each hit instead, a second touch during the 0.4 s
  // flash would take a half-grey tone as the colour to return to.
  if (engine::SpriteRenderer* sp = _childSp.get()) _fromColor = sp->color;
  _toColor = Utils::HexToColor("9A9A9A");
  _onAction = [this] { OnTriggerCallBack(); };
}

void BossNohurtChild::OnTriggerCallBack() {
  engine::SpriteRenderer* sp = _childSp.get();
  if (!sp) return;
  engine::Sequence seq = engine::tween::sequence(&sceneObject());
  seq.append(engine::tween::color(*sp, _toColor, 0.2f)).append(engine::tween::color(*sp, _fromColor, 0.2f));
}
