/*
 * Flips toggles and keeps a group to its one-on rule. Enabled toggles register with their group;
 * set() checks the last-on rule, stores the state, has the group turn the others off and notifies
 * its own listeners last. The group writes the other members' isOn_ directly, which skips that
 * check.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get(); old && old != group) old->unregisterToggle(*this);
  group_ = Handle<ToggleGroup>(group);
  // An inactive toggle only stores the group; onEnable() registers it later.
  if (group && isActiveAndEnabled()) {
    group->registerToggle(*this);
    if (isOn_) group->notifyToggleOn(*this);
  }
}

void Toggle::onEnable() {
  if (ToggleGroup* g = group_.get()) g->registerToggle(*this);
}

void Toggle::onDisable() {
  if (ToggleGroup* g = group_.get()) g->unregisterToggle(*this);
  Selectable::onDisable();
}

void Toggle::set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* g = group_.get();
  bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  if (grouped && !on && !g->allowSwitchOff()) {
    // The last one on stays on.
    auto lit = g->activeToggles();
    if (lit.size() == 1 && lit.front() == this) return;
  }
  // Stored before the group turns the others off, so their listeners already see this toggle on.
  isOn_ = on;
  if (grouped && on) g->notifyToggleOn(*this, notify);
  if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::onPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
}

// isOn binds to the field, not to set(), so a loaded state passes by the group's rule; a group can
// load with none or several on until its start() settles it.
void Toggle::Bind(Binder<Toggle>& b) {
  b.field("isOn", &Toggle::isOn_)
      .field("group", &Toggle::group_)
      .field("graphic", &Toggle::graphic_)
      .field("onValueChanged", &Toggle::onValueChanged);
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> on;
  for (const auto& h : toggles_) {
    if (Toggle* t = h.get(); t && t->isOn()) on.push_back(t);
  }
  return on;
}

bool ToggleGroup::anyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& h) {
    Toggle* t = h.get();
    return t && t->isOn();
  });
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff_;
  // Lifted for the loop, else set() would refuse to switch off the last member still on.
  allowSwitchOff_ = true;
  // A copy, since a listener may disable a toggle and so change toggles_ during the loop.
  std::vector<Handle<Toggle>> members = toggles_;
  for (const auto& h : members) {
    if (Toggle* t = h.get()) t->set(false, notify);
  }
  allowSwitchOff_ = keep;
}

void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
  std::vector<Handle<Toggle>> members = toggles_;
  for (const auto& h : members) {
    Toggle* t = h.get();
    if (!t || t == &toggle || !t->isOn()) continue;
    // Switching off for the group: the allowSwitchOff rule is about the last one on.
    t->isOn_ = false;
    if (notify) t->onValueChanged.invoke(false);
  }
}

void ToggleGroup::ensureValidState() {
  if (allowSwitchOff_ || toggles_.empty()) return;
  std::vector<Toggle*> on = activeToggles();
  // With none on, the first member still alive goes on through setIsOn(), which notifies.
  if (on.empty()) {
    for (const auto& h : toggles_) {
      if (Toggle* t = h.get()) {
        t->setIsOn(true);
        return;
      }
    }
  }
  // With B and C on, in that order, B stays on and C is turned off and notified.
  if (on.size() > 1) notifyToggleOn(*on.front());
}

void ToggleGroup::registerToggle(Toggle& toggle) {
  Handle<Toggle> h(&toggle);
  if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
  Handle<Toggle> h(&toggle);
  // Also drops the handles that no longer point to a toggle.
  std::erase_if(toggles_, [&](const Handle<Toggle>& x) { return x == h || !x; });
}

void ToggleGroup::start() {
  ensureValidState();
}

void ToggleGroup::Bind(Binder<ToggleGroup>& b) {
  b.field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

}  // namespace engine
