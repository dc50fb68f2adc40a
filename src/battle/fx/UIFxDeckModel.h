#pragma once
// The fly-in of an unlocked cannon: its picture travels on the UI layer from where the unlock happened to
// the cannon's place on the ring, then the callback runs and the effect goes back to the pool.
#include <functional>

#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/UIFxModel.h"

class UIFxDeckModel : public PelkFramework::UIFxModel {
 public:
  // [0] Vector3 start (UI camera space), [1] Vector3 target (the cannon's battle position), [2] Vector3
  // Euler angles (the cannon's), [3] std::shared_ptr<engine::Sprite>, [4] std::function<void()> callback.
  void Init(const std::vector<std::any>& args) override;

 protected:
  void awake() override;

 private:
  engine::Sequence _sequence;
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::Image> _img;
};
