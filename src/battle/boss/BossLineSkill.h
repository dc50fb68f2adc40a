#pragma once
// Stones that absorb shots and break after a number of hits, taking their lines with them. The lines
// are skeletal parts that absorb too.
#include <memory>
#include <vector>

#include "battle/boss/BossBaseSkill.h"
#include "battle/boss/ChildTrigger.h"
#include "engine/animation/Tween.h"
#include "engine/asset/Material.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

class BossLineModel : public ChildTrigger {
 public:
  void OnTriggerCallBack();

 protected:
  void Init() override;
};

class BossLineStone : public ChildTrigger {
 public:
  std::vector<engine::Handle<BossLineModel>> _lineModels;
  std::shared_ptr<engine::Material> _grayMat;
  std::shared_ptr<engine::Sprite> _sprite2;
  std::shared_ptr<engine::Sprite> _sprite3;
  int _maxCollisionCount = 0;
  int _collisionCount = 0;
  engine::Sequence _seq;
  engine::Color _origColor;
  std::shared_ptr<engine::Material> _currentMat;
  int _animationCount = 0;

  void Init(int collision);
  void OnTrigger();
  bool Broken() const { return _broken; }

  static void Bind(engine::Binder<BossLineStone>& b);

 protected:
  void Init() override;

 private:
  void Break();
  bool _broken = false;
};

class BossLineSkill : public BossBaseSkill {
 public:
  std::vector<engine::Handle<BossLineStone>> _lineStones;

  // Restores the full count of every stone still standing; a broken one stays broken.
  void DeploySkill(const std::shared_ptr<BossSkillConfig>& config) override;

 protected:
  void awake() override;
};
