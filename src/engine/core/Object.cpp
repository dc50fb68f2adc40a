/*
 * Gives each object a rising id and a slot with its generation, and runs the watchers of its
 * destruction.
 */
#include "engine/core/Object.h"

#include "engine/core/Guard.h"
#include "engine/core/detail/ObjectSlots.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), slot_(detail::ObjectSlots::acquire(this)) {
  generation_ = detail::ObjectSlots::generation(slot_);
}

Object::~Object() {
  releaseSlot();
}

void Object::releaseSlot() {
  // The slot is released once, even if this ran before the destructor calls it again.
  if (detached_) return;
  detached_ = true;
  detail::ObjectSlots::release(slot_);
}

void Object::destroy(Object* o, float delay) {
  if (o) o->requestDestroy(delay);
}

void Object::destroyImmediate(Object* o) {
  if (o) o->destroyNow();
}

void Object::onDestroyed(std::function<void()> watcher) {
  destroyedWatchers_.push_back(std::move(watcher));
}

void Object::runDestroyedWatchers() {
  // Walking a local list keeps a watcher that calls onDestroyed() from changing the vector under
  // the loop.
  auto watchers = std::move(destroyedWatchers_);
  destroyedWatchers_.clear();
  for (auto& w : watchers) guarded(this, "onDestroyed watcher", w);
}

}  // namespace engine
