#pragma once
// Keeps a UI bar inside the screen's safe area (notches, curved corners): the top edge comes down below
// the unsafe band, the bottom edge goes up above it.
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"

namespace engine {
template <class T>
class Binder;
}

class ViewAdapter : public engine::Behaviour {
 public:
  bool _isTopAdapter = false;
  bool _isDownAdapter = false;

  static void Bind(engine::Binder<ViewAdapter>& b);

 protected:
  void awake() override;
  void update() override;

 private:
  void Adapt();
  engine::Handle<engine::RectTransform> _rectTransform;
};
