#pragma once
// Draw settings of a particle system.
#include "engine/scene/Component.h"

namespace engine {

class ParticleRenderer : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
