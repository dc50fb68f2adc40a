#pragma once
// Invulnerable blockers "nohurt_0", "nohurt_1", ...: recorded where they stand at creation, each with
// its own direction (22.5 + 45 i degrees from up); once deployed they swing out and back for ever.
#include <memory>
#include <utility>
#include <vector>

#include "battle/boss/BossBaseSkill.h"
#include "battle/boss/ChildTrigger.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

struct ChildData {
  engine::Vector3 bornPos;
  engine::Vector3 moveDirection;
};

class BossNohurtSkill : public BossBaseSkill {
 public:
  // In hierarchy order of the names.
  std::vector<std::pair<engine::Handle<engine::Transform>, ChildData>> _childDataDict;

  static constexpr float kSwing = 1.5f;

  void DeploySkill(const std::shared_ptr<BossSkillConfig>& config) override;
  void Attract();

 protected:
  // The skill hides itself here; its blockers get their own creation step when it is first shown.
  void awake() override;
};

class BossNohurtChild : public ChildTrigger {
 public:
  engine::Handle<engine::SpriteRenderer> _childSp;
  engine::Color _fromColor;
  engine::Color _toColor;

  void OnTriggerCallBack();

 protected:
  void Init() override;
};
