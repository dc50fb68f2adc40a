#pragma once
// A ring of erasable blocks: all armoured except an open pair that moves on by one block every
// `otherInfo` seconds. Blocks answer every erase request of the level on their own copy of their image,
// since beams, falling bombs and explosions reach them without the part test.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "battle/boss/BossBaseSkill.h"
#include "battle/boss/ChildTrigger.h"
#include "battle/map/CellEvents.h"
#include "core/BaseEventArgs.h"
#include "core/TimerEvent.h"
#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"

class BossDefensesBlock : public ChildTrigger {
 public:
  std::vector<engine::Vector2Int> _circleVecs;
  std::span<engine::Color32>
      _texColors;  // the pixels of the block's own image copy; hits and erases use them
  bool _isDefense = false;
  engine::Vector2Int _currentPixel;
  engine::Sequence _seq;
  engine::Color _beatColor;
  engine::Color _defenColor;

  static constexpr int kCirclePointsReserve = 10000;

  BossDefensesBlock();
  void Init(int) {}
  void SetDefense(bool b);
  void OnTrigger() {}
  // The block's own pixel test: half-sizes are halved as integers, unlike the part test.
  bool OnTrigger(engine::Vector3 pos, engine::Vector2Int& pixel) const;
  bool EraseMask(engine::Vector3 contactPos, float rd, const std::shared_ptr<engine::Texture2D>& tex,
                 bool AlphaTrigger);
  void Circle(int centerX, int centerY, int radius, bool& isIncenter);

 protected:
  void Init() override;
  void onDestroy() override;

 private:
  static const EraseMaskArgs* AsErase(BaseEventArgs& args);
  void OnEraseMask(BaseEventArgs& args);
};

class BossDefensesKill : public BossBaseSkill {
 public:
  std::vector<engine::Handle<BossDefensesBlock>> _blocks;
  Foundation::TimerEvent _timerEvent;
  int32_t _dIndex1 = -1;
  int32_t _dIndex2 = 0;

  static constexpr int kRing = 5;  // the open pair turns over five blocks whatever their number

  // A repeated deployment adds one more timer beside the running ones.
  void DeploySkill(const std::shared_ptr<BossSkillConfig>& config) override;
  void Deploy(std::vector<std::any>& para);

 protected:
  void awake() override;
};
