#pragma once
// At most one toggle of the group is on; without allowSwitchOff exactly one stays on once any is.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/template/Binder.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UiBehaviour {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  // Members that are enabled and on, in registration order.
  std::vector<Toggle*> activeToggles() const;
  bool anyTogglesOn() const;
  void setAllTogglesOff(bool notify = true);
  // Turns every other member off (each notifying when asked).
  void notifyToggleOn(Toggle& toggle, bool notify = true);
  // Without allowSwitchOff: the first member on when none is, only the first when several are.
  void ensureValidState();

  void registerToggle(Toggle& toggle);
  void unregisterToggle(Toggle& toggle);

  static void Bind(Binder<ToggleGroup>& b);

 protected:
  void start() override;

 private:
  bool allowSwitchOff_ = false;
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
