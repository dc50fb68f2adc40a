#pragma once
// A split shot: flies like the base shot and, at its first opaque pixel, bursts into three bombs; the
// big split's bombs burst once more into three smaller ones.
#include "battle/skills/BaseSkillModel.h"

namespace engine {
template <class T>
class Binder;
}

class SplitSkillModel : public BaseSkillModel {
 public:
  static void Bind(engine::Binder<SplitSkillModel>& b);

  void SplitChild();
  bool IsBigSplit() const { return _isBigSplit; }

 protected:
  void Move(float deltaTime) override;

 private:
  bool _isBigSplit = false;
};
