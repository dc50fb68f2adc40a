/*
 * Owns the tweens, advances them each frame and frees them once killed. The slots hold ownership
 * and a generation that lets old handles be recognised, while order_ lists raw pointers in the
 * order of creation. Killing only marks a tween; compact() later takes it out of order_ and
 * release() empties its slot, so loops that run callbacks keep valid pointers. A sorted, counted
 * list of watched objects lets onFlushed() ignore objects that no tween uses.
 */
#include "engine/animation/TweenManager.h"

#include <algorithm>
#include <functional>

#include "engine/app/Engine.h"
#include "engine/core/Assert.h"
#include "engine/core/ScopedCount.h"
#include "engine/scene/Component.h"

namespace engine {

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::current() {
  Engine* e = Engine::current();
  return e ? &e->tweens() : nullptr;
}

Tween TweenManager::add(std::unique_ptr<detail::TweenCore> core, Object* target) {
  Handle<Object> handle(target);
  // A target that no longer yields a valid handle gets no tween; the default Tween returned here
  // does nothing.
  if (target && !handle) return {};
  core->target = handle;
  core->targetKey = target;
  // For a component the scene object is watched too, so flushing either one reaches the tween.
  if (auto* component = dynamic_cast<Component*>(target)) core->ownerKey = &component->sceneObject();
  watch(core->targetKey);
  watch(core->ownerKey);

  uint32_t index;
  if (freeSlots_.empty()) {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  }
  core->slot = index;
  order_.push_back(core.get());
  slots_[index].core = std::move(core);
  Tween t;
  t.index_ = index;
  t.generation_ = slots_[index].generation;
  return t;
}

detail::TweenCore* TweenManager::lookup(uint32_t index, uint32_t generation) const {
  // Index 0 belongs to default-made handles and never resolves.
  if (index == 0 || index >= slots_.size()) return nullptr;
  const Slot& s = slots_[index];
  return s.generation == generation ? s.core.get() : nullptr;
}

void TweenManager::advance(float deltaTime, float unscaledDeltaTime) {
  // A callback may call advance() again. The inner call must not compact, since that would shift
  // order_ and free tweens under the outer loop.
  if (advancing_ == 0) compact();
  {
    ScopedCount advancing(advancing_);
    // Tweens made by callbacks during this pass wait for the next frame.
    const size_t count = order_.size();
    // Indexing is needed here, as a tween added by a callback may reallocate order_ and invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i) {
      detail::TweenCore* core = order_[i];
      if (core->killed || core->parent) continue;
      core->advance(static_cast<double>(core->ignoreTimeScale ? unscaledDeltaTime : deltaTime));
    }
  }
  if (advancing_ == 0) compact();
}

void TweenManager::onFlushed(Object& object) {
  // Most flushed objects may have no tween, and this binary search spares them the full scan.
  if (findWatched(&object) == watched_.end()) return;
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TweenCore* core = order_[i];
    if (!core->killed && !core->parent && core->watches(&object)) core->kill(false);
  }
}

void TweenManager::adopt(detail::TweenCore& child, detail::TweenCore& sequence) {
  child.parent = &sequence;
  // The child is not killed, so without this flag compact() could return early and leave it in
  // order_. Its slot keeps owning it until the sequence is released.
  dirty_ = true;
}

template <class Match>
int TweenManager::killMatching(Match match, bool complete) {
  int killed = 0;
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::TweenCore* core = order_[i];
    // Children are neither killed nor counted by themselves; they go with their sequence.
    if (core->killed || core->parent || !match(*core)) continue;
    core->kill(complete);
    ++killed;
  }
  return killed;
}

int TweenManager::killById(std::string_view id, bool complete) {
  return killMatching([id](const detail::TweenCore& c) { return c.id == id; }, complete);
}

int TweenManager::killTarget(const Object& target, bool complete) {
  // Compares the target alone, so passing a scene object does not match tweens on its components.
  return killMatching([&target](const detail::TweenCore& c) { return c.targetKey == &target; }, complete);
}

int TweenManager::activeCount() const {
  return static_cast<int>(std::count_if(order_.begin(), order_.end(),
                                        [](const detail::TweenCore* c) { return !c->killed && !c->parent; }));
}

void TweenManager::compact() {
  const bool anyKilled =
      std::any_of(order_.begin(), order_.end(), [](const detail::TweenCore* c) { return c->killed; });
  if (!anyKilled && !dirty_) return;
  dirty_ = false;
  dead_.clear();
  // Freeing waits until the erase is done, because releasing a sequence also frees its children,
  // which the predicate may still have to read. A killed child is not put in dead_, as its
  // sequence releases it and it would be freed twice.
  std::erase_if(order_, [this](detail::TweenCore* c) {
    if (c->killed && !c->parent) dead_.push_back(c);
    return c->killed || c->parent;
  });
  for (detail::TweenCore* c : dead_) release(c);
  dead_.clear();
}

void TweenManager::release(detail::TweenCore* core) {
  if (auto* seq = dynamic_cast<detail::SequenceCore*>(core)) {
    for (auto& item : seq->items) {
      if (item.child) release(item.child);
    }
  }
  unwatch(core->targetKey);
  unwatch(core->ownerKey);
  ENGINE_ASSERT(core->slot < slots_.size() && slots_[core->slot].core.get() == core,
                "a released tween is not in its slot");
  Slot& s = slots_[core->slot];
  // Outdates existing handles before the slot is reused: a handle with generation 5 fails once the
  // slot is at 6.
  ++s.generation;
  freeSlots_.push_back(core->slot);
  s.core.reset();
}

namespace {

bool keyBefore(const std::pair<const Object*, int>& entry, const Object* key) {
  // std::less gives a total order over unrelated pointers, which the built-in < does not promise
  // and the binary search needs.
  return std::less<const Object*>()(entry.first, key);
}

}  // namespace

std::vector<std::pair<const Object*, int>>::iterator TweenManager::findWatched(const Object* key) {
  auto it = std::lower_bound(watched_.begin(), watched_.end(), key, keyBefore);
  return it != watched_.end() && it->first == key ? it : watched_.end();
}

void TweenManager::watch(const Object* key) {
  if (!key) return;
  auto it = std::lower_bound(watched_.begin(), watched_.end(), key, keyBefore);
  if (it != watched_.end() && it->first == key) {
    // Several tweens may share an object, so it stays watched until the last of them is released.
    ++it->second;
  } else {
    watched_.insert(it, {key, 1});
  }
}

void TweenManager::unwatch(const Object* key) {
  if (!key) return;
  auto it = findWatched(key);
  // Every tween watches its keys from add() to release(), so a key it holds is always counted.
  ENGINE_ASSERT(it != watched_.end() && it->second > 0, "a tween's key is not watched");
  if (--it->second == 0) watched_.erase(it);
}

}  // namespace engine
