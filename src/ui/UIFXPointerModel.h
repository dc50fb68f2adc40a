#pragma once
// The shared shape of the guide's pulsing pointers: placed over a world target, they fade in, pause, pulse
// and then run their callback. What differs (the guide event that takes them away, a random drop, the
// number of pulses, whether they go back to the pool at the end) is each kind's.
#include <functional>
#include <vector>

#include "core/BaseEventArgs.h"
#include "core/EnumEventType.h"
#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "ui/UIFxModel.h"

namespace engine {
template <class T>
class Binder;
}

class UIFXPointerModel : public PelkFramework::UIFxModel {
 public:
  engine::Handle<engine::Image> _image;

  static void Bind(engine::Binder<UIFXPointerModel>& b);

  // [0] Vector3 world position of the target, [1] the rect transform to place the pointer in (a handle),
  // [2] std::function<void()> end callback (or nothing).
  void Init(const std::vector<std::any>& args) override;
  // Ends the running pulse at once, completing it so that its end step runs.
  void GameBack(BaseEventArgs& eventArgs);
  bool IsPulsing() const { return _sequence.isActive(); }

 protected:
  struct Kind {
    EnumEventType guideEvent = EnumEventType::None;  // None: no event takes the pointer away
    int randomDrop = 0;                              // y lowered by a whole number in [0, randomDrop)
    int pulses = 10;
    bool poolAtEnd = true;
  };
  explicit UIFXPointerModel(Kind kind) : kind_(kind) {}
  void awake() override;
  void onDestroy() override;

 private:
  // The guide went on: the pointer leaves at once, its pulse killed without its end step.
  void OnGuideEvent(BaseEventArgs& args);

  Kind kind_;
  engine::Handle<engine::Transform> _rectTransform;
  engine::Sequence _sequence;
};
