#pragma once
// The registry of obstacle components, notified by the game flow once per frame of a fight.
#include <vector>

#include "battle/map/BlockModel.h"
#include "core/MonoSingleton.h"
#include "engine/core/Handle.h"

class BlockCtrl : public Foundation::MonoSingleton<BlockCtrl> {
 public:
  void Init() { _blockModels.clear(); }
  void Reset() { _blockModels.clear(); }
  void RegisterBlockModel(BlockModel* block) { _blockModels.emplace_back(block); }
  void UnRegisterBlockModel(BlockModel* block);
  // CheckAILogic on every registered block that still exists, in registration order.
  void NotifyAll();
  int Count() const { return static_cast<int>(_blockModels.size()); }

 protected:
  void awake() override;

 private:
  std::vector<engine::Handle<BlockModel>> _blockModels;
};
