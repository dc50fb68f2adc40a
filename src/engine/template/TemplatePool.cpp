/*
 * Hands out template instances by path and takes them back for reuse, so that repeated spawns need
 * not build new objects. A spawn takes an object from the path's free list or builds one inactive
 * under a persistent root; a despawn deactivates it, parks it under that root and lists it again.
 * Objects stay in the books while in use, which is how a return is told from a foreign or repeated
 * one. A callback on each object takes it out of the shared state when it is destroyed.
 */
#include "engine/template/TemplatePool.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/app/Engine.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"

namespace engine {

// Between calls an entry is marked free exactly when its object stands in the free list of its
// path, so code that changes one must change the other.
struct TemplatePool::State {
  struct Entry {
    Handle<SceneObject> object;
    std::string path;
    bool free = false;
  };
  std::unordered_map<const SceneObject*, Entry> books;
  std::unordered_map<std::string, std::vector<const SceneObject*>> freeByPath;  // most recent last
  Handle<SceneObject> root;
  TemplatePoolCounts counts;

  // Erasing keeps the order of the rest, so the back of the list is still the latest return.
  void dropFree(const SceneObject* o, const std::string& path) {
    auto& list = freeByPath[path];
    list.erase(std::remove(list.begin(), list.end(), o), list.end());
  }
};

TemplatePool::TemplatePool() : state_(std::make_shared<State>()) {}

// Instances and the root outlive the pool. Their callbacks hold only a weak pointer to the state,
// so they do nothing once it is gone.
TemplatePool::~TemplatePool() = default;

TemplatePool& TemplatePool::shared() {
  static TemplatePool* pool = nullptr;
  // The reset hook is registered once, though the pool may be made many times: after a reset the
  // pointer is null and the next call builds a new pool. A reference kept across a reset dangles.
  static const bool registered = [] {
    StaticReset::add(&pool, [] {
      delete pool;
      pool = nullptr;
    });
    return true;
  }();
  (void)registered;
  if (!pool) pool = new TemplatePool();
  return *pool;
}

SceneObject* TemplatePool::root() {
  // The handle yields null once the root is destroyed, and then a new root is made.
  if (SceneObject* r = state_->root.get()) return r;
  SceneObject* r = SceneObject::create("TemplatePoolRoot");
  if (!r) return nullptr;
  SceneObject::keepAcrossScenes(r);
  state_->root = Handle<SceneObject>(r);
  return r;
}

SceneObject* TemplatePool::create(std::string_view path) {
  auto tpl = Assets::load<Template>(path);
  if (!tpl) {
    Log::error(fmt::format("pool: template not found: {}", path), "engine");
    return nullptr;
  }
  SceneObject* holder = root();
  if (!holder) return nullptr;
  SceneObject* o = instantiateInactive(*tpl, &holder->transform());
  if (!o) return nullptr;
  ++state_->counts.creations;
  state_->books[o] = {Handle<SceneObject>(o), std::string(path), false};
  // Leaves the books at the flush, whoever destroyed it.
  std::weak_ptr<State> weak = state_;
  // The raw pointer serves only as a map key here and is never dereferenced.
  o->onDestroyed([weak, o] {
    auto s = weak.lock();
    if (!s) return;
    auto it = s->books.find(o);
    ENGINE_ASSERT(it != s->books.end(), "a pooled object left the books before its flush");
    if (it->second.free) {
      ++s->counts.destroyedWhileFree;
      s->dropFree(o, it->second.path);
    }
    s->books.erase(it);
  });
  return o;
}

SceneObject* TemplatePool::spawn(std::string_view path, Transform* parent) {
  SceneObject* o = nullptr;
  auto& list = state_->freeByPath[std::string(path)];
  // Latest return first. A listed object that is already due for destruction is passed over and
  // the next older one tried.
  while (!list.empty() && !o) {
    const SceneObject* candidate = list.back();
    list.pop_back();
    auto it = state_->books.find(candidate);
    // A destroyed object leaves the free list and the books together.
    ENGINE_ASSERT(it != state_->books.end(), "a free pooled object is not in the books");
    it->second.free = false;
    SceneObject* live = it->second.object.get();
    if (live && !live->destroyRequested()) o = live;
  }
  if (!o) o = create(path);
  if (!o) return nullptr;
  ++state_->counts.spawns;
  // The parent is set before activation, so hooks that run on activation see the object in its
  // final place.
  o->transform().setParent(parent, false);
  o->setActive(true);
  return o;
}

void TemplatePool::despawn(Handle<SceneObject> object) {
  despawn(object.get());
}

void TemplatePool::despawn(SceneObject* object) {
  if (!object) return;
  auto it = state_->books.find(object);
  if (it == state_->books.end()) {
    ++state_->counts.foreignReturns;
    Log::warning("pool: despawn of an object not from the pool", "engine");
    return;
  }
  if (it->second.free) {
    ++state_->counts.doubleReturns;
    return;
  }
  // An object due for destruction is not listed again; its callback will remove it from the books.
  if (object->destroyRequested()) return;
  ++state_->counts.despawns;
  object->setActive(false);
  if (SceneObject* holder = root()) object->transform().setParent(&holder->transform(), false);
  it->second.free = true;
  state_->freeByPath[it->second.path].push_back(object);
}

// Free instances already there count towards n: with 2 free and n at 5, three are made. Stops
// early when one cannot be made.
void TemplatePool::prewarm(std::string_view path, int n) {
  while (freeCount(path) < n) {
    SceneObject* o = create(path);
    if (!o) return;
    state_->books[o].free = true;
    state_->freeByPath[std::string(path)].push_back(o);
  }
}

bool TemplatePool::isFree(const SceneObject* object) const {
  auto it = state_->books.find(object);
  return it != state_->books.end() && it->second.free;
}

int TemplatePool::freeCount(std::string_view path) const {
  // Looks up with find, so asking about an unknown path adds no empty list.
  auto it = state_->freeByPath.find(std::string(path));
  return it == state_->freeByPath.end() ? 0 : static_cast<int>(it->second.size());
}

int TemplatePool::freeCount() const {
  int n = 0;
  for (auto& [path, list] : state_->freeByPath) n += static_cast<int>(list.size());
  return n;
}

void TemplatePool::clear() {
  for (auto& [path, list] : state_->freeByPath) {
    for (const SceneObject* o : list) {
      auto it = state_->books.find(o);
      ENGINE_ASSERT(it != state_->books.end(), "a free pooled object is not in the books");
      // With the mark cleared, the destroy callback also leaves the list being walked here alone.
      it->second.free = false;  // going away on purpose, not destroyed while free
      Object::destroy(it->second.object.get());
    }
    list.clear();
  }
}

const TemplatePoolCounts& TemplatePool::counts() const {
  return state_->counts;
}

}  // namespace engine
