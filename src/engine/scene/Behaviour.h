#pragma once
// A component with lifecycle and frame hooks, and a host for routines.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Lower runs earlier in every per-frame phase; ties go by creation.
  virtual int executionOrder() const { return 0; }

  RoutineHandle startRoutine(Routine routine, std::string name = {});
  void stopRoutine(RoutineHandle handle);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onApplicationQuit() {}
  virtual void onRectSizeChanged() {}
  virtual void onTriggerEnter(Collider2D& /*other*/) {}
  virtual void onTriggerExit(Collider2D& /*other*/) {}

 private:
  friend class SceneTree;
  friend class Engine;
  friend class TriggerContacts;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledActive_ = false;  // onEnable ran and its onDisable has not yet
  bool started_ = false;
  int order_ = 0;
  int64_t serial_ = 0;
};

}  // namespace engine
