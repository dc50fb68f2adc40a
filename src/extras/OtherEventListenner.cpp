/*
 * Carries a control's change from the engine's listener to the outward callbacks. awake hooks the
 * controls it finds on the object and stores a handle and listener ids for them; the hooks call
 * Raise, which does the delivery. onDestroy needs the same handles and ids to unhook, while
 * ClearCallbacks empties the outward lists and leaves the control hooks in place.
 */
#include "extras/OtherEventListenner.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace PelkFramework {

template <class... Args>
void OtherEventListenner::Raise(const char* eventName, const UIMulticast<const std::string&, Args...>& typed,
                                Args... value) {
  // Copies: a callback may strip this listener.
  const std::string name = sceneObject().name();
  // Both lists are copied before either is called, and no member is touched after that. If onEvent
  // calls ClearCallbacks(), the typed callbacks of this change still run.
  EventNameHandler events = onEvent;
  UIMulticast<const std::string&, Args...> handler = typed;
  events(eventName);
  handler(name, value...);
}

void OtherEventListenner::awake() {
  engine::SceneObject& object = sceneObject();
  if (auto* input = object.getComponent<engine::InputField>()) {
    input_ = engine::Handle<engine::InputField>(input);
    inputChanged_ = input->onValueChanged.addListener([this](std::string text) {
      // The template argument is spelled out because text alone would deduce std::string, which
      // does not match the reference type in the callback's signature.
      Raise<const std::string&>("onStrValueChange", inputvalueChangeAction, text);
    });
    inputEnded_ = input->onEndEdit.addListener(
        [this](std::string text) { Raise<const std::string&>("onEditEnd", inputeditEndAction, text); });
  }
  if (auto* toggle = object.getComponent<engine::Toggle>()) {
    toggle_ = engine::Handle<engine::Toggle>(toggle);
    toggleChanged_ = toggle->onValueChanged.addListener(
        [this](bool isOn) { Raise<bool>("onBoolValueChange", togglevalueChangeAction, isOn); });
  }
  if (auto* scrollbar = object.getComponent<engine::Scrollbar>()) {
    scrollbar_ = engine::Handle<engine::Scrollbar>(scrollbar);
    scrollbarChanged_ = scrollbar->onValueChanged.addListener(
        [this](float value) { Raise<float>("onFloatValueChange", scrollbarvalueChangeAction, value); });
  }
  if (auto* slider = object.getComponent<engine::Slider>()) {
    slider_ = engine::Handle<engine::Slider>(slider);
    // Same event name as the scrollbar, so an onEvent subscriber cannot tell the two apart; the
    // typed callbacks can.
    sliderChanged_ = slider->onValueChanged.addListener(
        [this](float value) { Raise<float>("onFloatValueChange", slidervalueChangeAction, value); });
  }
}

void OtherEventListenner::onDestroy() {
  // A control that awake did not find leaves its handle empty and its id at 0, and is skipped
  // here.
  if (auto* input = input_.get()) {
    input->onValueChanged.removeListener(inputChanged_);
    input->onEndEdit.removeListener(inputEnded_);
  }
  if (auto* toggle = toggle_.get()) toggle->onValueChanged.removeListener(toggleChanged_);
  if (auto* scrollbar = scrollbar_.get()) scrollbar->onValueChanged.removeListener(scrollbarChanged_);
  if (auto* slider = slider_.get()) slider->onValueChanged.removeListener(sliderChanged_);
}

void OtherEventListenner::ClearCallbacks() {
  inputvalueChangeAction.Clear();
  inputeditEndAction.Clear();
  togglevalueChangeAction.Clear();
  scrollbarvalueChangeAction.Clear();
  slidervalueChangeAction.Clear();
  onEvent.Clear();
}

}  // namespace PelkFramework
