/*
 * Keeps handles to obstacles and calls those still alive in turn.
 */
#include "battle/map/BlockCtrl.h"

#include <algorithm>

void BlockCtrl::awake() {
  MonoSingleton::awake();
  _blockModels.reserve(10);
}

void BlockCtrl::UnRegisterBlockModel(BlockModel* block) {
  auto it = std::find(_blockModels.begin(), _blockModels.end(), engine::Handle<BlockModel>(block));
  if (it != _blockModels.end()) _blockModels.erase(it);
}

void BlockCtrl::NotifyAll() {
  // Indexing with a fresh size keeps the loop valid when CheckAILogic registers another block.
  for (size_t i = 0; i < _blockModels.size(); ++i) {
    if (BlockModel* block = _blockModels[i].get()) block->CheckAILogic();
  }
}
