#pragma once
// An obstacle the block controller notifies once per frame of a fight. No part of the game makes one.
#include "engine/scene/Behaviour.h"

class BlockModel : public engine::Behaviour {
 public:
  virtual void Init() {}
  virtual void CheckAILogic() {}
  bool IsDeath = false;
};
