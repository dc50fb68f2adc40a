#pragma once
// The base of everything the engine owns and hands out through handles.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual const std::string& name() const { return name_; }
  virtual void setName(std::string name) { name_ = std::move(name); }
  int instanceId() const { return instanceId_; }

  // Marks o for destruction at the end of the frame (after `delay` scaled seconds); repeats are ignored.
  static void destroy(Object* o, float delay = 0.f);
  // Destroys o at once under the same rules; not for use from o's own hooks.
  static void destroyImmediate(Object* o);

  // Runs once the object is detached (all handles read null), before it is freed.
  void onDestroyed(std::function<void()> watcher);

  bool destroyRequested() const { return destroyRequested_; }

  uint32_t slotIndex() const { return slot_; }
  uint32_t slotGeneration() const { return generation_; }

 protected:
  explicit Object(std::string name = {});
  virtual void requestDestroy(float /*delay*/) {}
  virtual void destroyNow() {}

 private:
  friend class SceneTree;
  void releaseSlot();
  void runDestroyedWatchers();

  std::string name_;
  int instanceId_;
  uint32_t slot_;
  uint32_t generation_;
  bool destroyRequested_ = false;
  bool detached_ = false;
  std::vector<std::function<void()>> destroyedWatchers_;
};

}  // namespace engine
