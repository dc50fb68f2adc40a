#pragma once
// Turns the value changes of the text input, toggle, scrollbar or slider on its own object into named
// callbacks: the event-name callback first, then the typed one with the object's name and the value.
// The controls present when the component wakes are hooked; it unhooks them when it goes.
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "extras/UIMulticast.h"

namespace engine {
class InputField;
class Scrollbar;
class Slider;
class Toggle;
}  // namespace engine

namespace PelkFramework {

class OtherEventListenner : public engine::Behaviour {
 public:
  StrValueChangeAction inputvalueChangeAction;
  StrValueChangeAction inputeditEndAction;
  BoolValueChangeAction togglevalueChangeAction;
  FloatValueChangeAction scrollbarvalueChangeAction;
  FloatValueChangeAction slidervalueChangeAction;
  EventNameHandler onEvent;

  void ClearCallbacks();

 protected:
  void awake() override;
  void onDestroy() override;
  void onApplicationQuit() override { ClearCallbacks(); }

 private:
  template <class... Args>
  void Raise(const char* eventName, const UIMulticast<const std::string&, Args...>& typed, Args... value);

  engine::Handle<engine::InputField> input_;
  engine::Handle<engine::Toggle> toggle_;
  engine::Handle<engine::Scrollbar> scrollbar_;
  engine::Handle<engine::Slider> slider_;
  int inputChanged_ = 0, inputEnded_ = 0, toggleChanged_ = 0, scrollbarChanged_ = 0, sliderChanged_ = 0;
};

}  // namespace PelkFramework
