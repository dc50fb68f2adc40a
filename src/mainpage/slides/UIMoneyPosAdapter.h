#pragma once
// Lowers the currency bar once on screens taller than the 1080 x 1920 design: by the extra aspect ratio
// times _maxDis, plus the unsafe strip at the top (in pixels).
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

class UIMoneyPosAdapter : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UIMoneyPosAdapter>& b) { b.field("_maxDis", &UIMoneyPosAdapter::_maxDis); }

 protected:
  void start() override;

 private:
  float _maxDis = 100.f;
};
