#pragma once
// The live objects: ownership, scene order, the lifecycle walks and the deferred destroy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Handle.h"
#include "engine/core/ReusedBuffer.h"

namespace engine {

class Behaviour;
class Component;
class SceneObject;
class Transform;

class SceneTree {
 public:
  SceneTree();
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  // The running engine's scene; null without an engine.
  static SceneTree* current();

  SceneObject* createObject(std::string name, Transform* parent, bool rect);
  Component* addComponent(SceneObject& owner, std::unique_ptr<Component> component);
  const std::vector<Transform*>& roots() const { return roots_; }
  int objectCount() const { return static_cast<int>(objects_.size()); }

  void reparent(Transform& child, Transform* parent);
  // The loaded scene that new roots join (the scene manager keeps it on the active scene).
  void setNewRootScene(int handle) { newRootScene_ = handle; }
  // The parent's children, or the roots for a root.
  std::vector<Transform*>& siblingsOf(Transform& t);
  void setActive(SceneObject& object, bool active);
  void setEnabled(Behaviour& behaviour, bool enabled);

  // Synchronous, on awoken Behaviours of an active object.
  void notifyRectSizeChanged(SceneObject& object);

  // Bumped by every change that can alter what is drawn or hit: objects made, moved, reordered,
  // (de)activated or flushed, components added, enabled or flushed. Caches compare it.
  uint64_t structureVersion() const { return structureVersion_; }
  // A child of `parent` was added, removed, reordered, activated or deactivated (layout listens).
  void setChildrenObserver(std::function<void(Transform& parent)> observer) {
    childrenObserver_ = std::move(observer);
  }
  void childOrderChanged(Transform& child);

  void requestDestroy(Object& target, float delay);
  void destroyImmediate(Object& target);

  // Frame work, called by the engine.
  void runStarts();
  void runFixedUpdate();
  void runUpdate();
  void runLateUpdate();
  void runDestroys();
  // Pause, focus and quit notices: awoken Behaviours of active objects, in update order.
  void notifyAwokenActive(const char* what, const std::function<void(Behaviour&)>& call);
  // Destroys every object under the flush rules (quit teardown).
  void destroyAll();

  // Scaled time for delayed destroys; tweens and other owners hear of every flushed object here.
  void setTimeSource(std::function<double()> now) { now_ = std::move(now); }
  void setFlushObserver(std::function<void(Object&)> observer) { flushObserver_ = std::move(observer); }
  // Routines of a Behaviour stop when it leaves the active hierarchy or is destroyed.
  void setRoutineStopper(std::function<void(Behaviour&)> stop) { stopRoutines_ = std::move(stop); }

  // Runs a Behaviour's callback guarded, remembering that it executes (destroyImmediate must not free it).
  template <class F>
  bool runHook(Behaviour& b, std::string_view what, F&& callback) {
    running_.push_back(&b);
    bool ok = guarded(&b, what, std::forward<F>(callback));
    running_.pop_back();
    return ok;
  }

  // A Behaviour's callback is running (on the stack of this call).
  bool isRunningHook() const { return !running_.empty(); }

  // Behaviours in update order (execution order, then creation).
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

 private:
  template <class Hook>
  void runFrameHook(const char* what, Hook hook);
  void activateTree(SceneObject& object);
  void deactivateTree(SceneObject& object);
  void awakeAndEnable(Behaviour& b);
  void disable(Behaviour& b);
  void flush(Object& target);
  void flushObject(SceneObject& top);
  void flushComponent(Component& component);
  void destroyHooks(const std::vector<SceneObject*>& objects);
  void detachObject(SceneObject& object);
  void forgetBehaviour(Behaviour& b);
  void finishFlush(Object& o);
  bool isRunningInside(const Object& target) const;
  void childrenChanged(Transform* parent);

  std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Behaviour*> behaviours_;
  ReusedBuffer<Handle<Behaviour>> frameSnapshot_;  // the frame hooks' walk
  std::vector<Behaviour*> running_;
  std::vector<Handle<Behaviour>> startQueue_;
  ReusedBuffer<Handle<Behaviour>> startsDue_;  // the start walk's other buffer
  std::vector<Handle<Object>> pendingDestroy_;
  struct DelayedDestroy {
    Handle<Object> target;
    double due;
  };
  std::vector<DelayedDestroy> delayed_;
  int64_t nextSerial_ = 1;
  int newRootScene_ = 0;
  std::function<double()> now_;
  std::function<void(Object&)> flushObserver_;
  std::function<void(Behaviour&)> stopRoutines_;
  std::function<void(Transform&)> childrenObserver_;
  uint64_t structureVersion_ = 1;
};

}  // namespace engine
