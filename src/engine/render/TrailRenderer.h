#pragma once
// A trail behind a moving object (data only until the renderer layer). Clears are counted.
#include "engine/render/RendererBase.h"

namespace engine {

class TrailRenderer : public RendererBase {
 public:
  float time = 5.f;
  bool emitting = true;
  void clear() { ++clears_; }
  int clearCount() const { return clears_; }

  static void Bind(Binder<TrailRenderer>& b);

 private:
  int clears_ = 0;
};

}  // namespace engine
