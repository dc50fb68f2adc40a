#pragma once
// A Behaviour that writes each hook it receives into a shared journal as "<label>.<hook>".
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Probe : public engine::Behaviour {
 public:
  Journal* journal = nullptr;
  std::string label;
  int order = 0;
  std::function<void(Probe&)> onAwake;
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onDestroyHook;

  void watch(Journal& j, std::string l) {
    journal = &j;
    label = std::move(l);
  }
  int executionOrder() const override { return order; }

 protected:
  void awake() override {
    note("awake");
    if (auto call = onAwake) call(*this);
  }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override {
    note("update");
    if (auto call = onUpdate) call(*this);  // a copy: the hook may replace itself
  }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override {
    note("onDestroy");
    if (auto call = onDestroyHook) call(*this);
  }
  void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
  void onApplicationFocus(bool f) override { note(f ? "focus" : "blur"); }
  void onApplicationQuit() override { note("quit"); }

 private:
  void note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

// A probe already configured before it is added: awake runs inside addComponent on active objects.
inline Probe* addProbe(engine::SceneObject& o, Journal& j, std::string label, int order = 0,
                       std::function<void(Probe&)> onAwake = {}) {
  auto probe = std::make_unique<Probe>();
  probe->watch(j, std::move(label));
  probe->order = order;
  probe->onAwake = std::move(onAwake);
  return static_cast<Probe*>(o.addComponent(std::move(probe)));
}

// Only the entries with the given hook suffix, in order.
inline Journal only(const Journal& j, const std::string& hook) {
  Journal out;
  for (const auto& e : j) {
    if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
        e[e.size() - hook.size() - 1] == '.')
      out.push_back(e);
  }
  return out;
}

}  // namespace enginetest
