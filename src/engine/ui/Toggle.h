#pragma once
// An on/off widget. A click flips it, unless its group forbids switching the last one off; it notifies
// on change only; turning one group member on turns the others off, each notifying first.
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* group);
  // The checkmark; drawn only while on.
  Graphic* graphic() const { return graphic_.get(); }
  void setGraphic(Graphic* graphic) { graphic_ = Handle<Graphic>(graphic); }

  void onPointerClick(PointerEventData& e) override;

  static void Bind(Binder<Toggle>& b);

 protected:
  void onEnable() override;
  void onDisable() override;
  virtual void set(bool on, bool notify);

 private:
  friend class ToggleGroup;
  bool isOn_ = true;
  Handle<ToggleGroup> group_;
  Handle<Graphic> graphic_;
};

}  // namespace engine
