#include "engine/scene/SceneTree.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Assert.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

Behaviour* asBehaviour(Component* c) {
  return dynamic_cast<Behaviour*>(c);
}

void collectPreOrder(SceneObject& top, std::vector<SceneObject*>& out) {
  out.push_back(&top);
  for (Transform* child : top.transform().children()) collectPreOrder(child->sceneObject(), out);
}

}  // namespace

SceneTree::SceneTree() = default;

SceneTree::~SceneTree() {
  // Whatever the teardown left: free without hooks, releasing every handle first.
  for (auto& [ptr, object] : objects_) {
    for (auto& c : object->components_) c->releaseSlot();
    object->releaseSlot();
  }
  behaviours_.clear();
  objects_.clear();
}

SceneTree* SceneTree::current() {
  Engine* engine = Engine::current();
  return engine ? &engine->sceneTree() : nullptr;
}

SceneObject* SceneTree::createObject(std::string name, Transform* parent, bool rect) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
  SceneObject* object = owned.get();
  // Every transform is allocated as a rect transform; the flag says whether the rect rules apply.
  auto transform = std::make_unique<RectTransform>();
  transform->owner_ = object;
  object->transform_ = transform.get();
  object->components_.push_back(std::move(transform));
  objects_.emplace(object, std::move(owned));
  if (parent) {
    object->transform_->parent_ = parent;
    parent->children_.push_back(object->transform_);
  } else {
    object->sceneHandle_ = newRootScene_;
    roots_.push_back(object->transform_);
  }
  if (rect) object->transform_->makeRect();
  childrenChanged(parent);
  return object;
}

void SceneTree::childrenChanged(Transform* parent) {
  ++structureVersion_;
  if (parent && childrenObserver_) childrenObserver_(*parent);
}

void SceneTree::childOrderChanged(Transform& child) {
  childrenChanged(child.parent_);
}

Component* SceneTree::addComponent(SceneObject& owner, std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (const void* kind = component->uniqueKind()) {
    for (auto& existing : owner.components_) {
      if (existing->uniqueKind() == kind) {
        Log::warning(fmt::format("addComponent: {} already has a {}; a second one is refused", owner.name(),
                                 component->typeName()),
                     "engine");
        return nullptr;
      }
    }
  }
  if (component->needsRectTransform()) owner.transform_->makeRect();
  ++structureVersion_;
  Component* added = component.get();
  added->owner_ = &owner;
  owner.components_.push_back(std::move(component));
  if (Behaviour* b = asBehaviour(added)) {
    b->serial_ = nextSerial_++;
    b->order_ = b->executionOrder();
    auto at = std::upper_bound(behaviours_.begin(), behaviours_.end(), b, [](Behaviour* x, Behaviour* y) {
      return x->order_ != y->order_ ? x->order_ < y->order_ : x->serial_ < y->serial_;
    });
    behaviours_.insert(at, b);
    if (owner.activeInHierarchy()) {
      Handle<Component> alive(added);
      awakeAndEnable(*b);
      if (!alive) return nullptr;
    }
  }
  return added;
}

std::vector<Transform*>& SceneTree::siblingsOf(Transform& t) {
  return t.parent_ ? t.parent_->children_ : roots_;
}

void SceneTree::reparent(Transform& child, Transform* parent) {
  SceneObject& object = child.sceneObject();
  bool wasActive = object.activeInHierarchy();
  if (!parent && child.parent_) {
    // A child that becomes a root stays in the scene it was in.
    const SceneObject& oldRoot = child.root()->sceneObject();
    object.sceneHandle_ = oldRoot.sceneHandle_;
    object.persistent_ = oldRoot.persistent_;
  }
  auto& oldSiblings = siblingsOf(child);
  auto at = std::find(oldSiblings.begin(), oldSiblings.end(), &child);
  ENGINE_ASSERT(at != oldSiblings.end(), "a transform is missing from its parent's children");
  oldSiblings.erase(at);
  Transform* oldParent = child.parent_;
  child.parent_ = parent;
  siblingsOf(child).push_back(&child);
  childrenChanged(oldParent);
  childrenChanged(parent);
  bool nowActive = object.activeInHierarchy();
  if (!wasActive && nowActive) activateTree(object);
  if (wasActive && !nowActive) deactivateTree(object);
}

void SceneTree::setActive(SceneObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  bool wasActive = object.activeInHierarchy();
  object.activeSelf_ = active;
  if (object.flushing_) return;
  childrenChanged(object.transform_->parent_);
  bool nowActive = object.activeInHierarchy();
  if (!wasActive && nowActive) activateTree(object);
  if (wasActive && !nowActive) deactivateTree(object);
}

void SceneTree::setEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  ++structureVersion_;
  if (!b.awoken_ || b.sceneObject().flushing_ || !b.sceneObject().activeInHierarchy()) return;
  if (enabled && !b.enabledActive_) {
    b.enabledActive_ = true;
    runHook(b, "onEnable", [&] { b.onEnable(); });
  } else if (!enabled && b.enabledActive_) {
    b.enabledActive_ = false;
    runHook(b, "onDisable", [&] { b.onDisable(); });
  }
}

void SceneTree::awakeAndEnable(Behaviour& b) {
  Handle<Behaviour> alive(&b);
  if (!b.awoken_) {
    b.awoken_ = true;
    startQueue_.push_back(alive);
    runHook(b, "awake", [&] { b.awake(); });
    if (!alive) return;
  }
  if (b.enabled_ && !b.enabledActive_ && !b.sceneObject().flushing_ && b.sceneObject().activeInHierarchy()) {
    b.enabledActive_ = true;
    runHook(b, "onEnable", [&] { b.onEnable(); });
  }
}

void SceneTree::disable(Behaviour& b) {
  if (stopRoutines_) stopRoutines_(b);
  if (!b.enabledActive_) return;
  b.enabledActive_ = false;
  runHook(b, "onDisable", [&] { b.onDisable(); });
}

// The activation walk: pre-order over the subtree that became active in the hierarchy; per Behaviour in
// component order, awake once (queued for start), then onEnable when enabled. Each object's activity is
// re-read at its turn, so a parent that hides itself in awake leaves its children for their own first
// activation; a hook that destroys the object ends the walk there. Deactivation walks the same way with
// routines stopped and onDisable. Design: docs/engine.md, "Activation and flush walks".
void SceneTree::activateTree(SceneObject& object) {
  Handle<SceneObject> alive(&object);
  if (object.flushing_ || !object.activeInHierarchy()) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (Behaviour* b = asBehaviour(object.components_[i].get())) awakeAndEnable(*b);
    if (!alive) return;
  }
  auto& children = object.transform_->children_;
  for (size_t i = 0; i < children.size(); ++i) {
    activateTree(children[i]->sceneObject());
    if (!alive) return;
  }
}

void SceneTree::deactivateTree(SceneObject& object) {
  Handle<SceneObject> alive(&object);
  if (object.activeInHierarchy()) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (Behaviour* b = asBehaviour(object.components_[i].get())) disable(*b);
    if (!alive) return;
  }
  auto& children = object.transform_->children_;
  for (size_t i = 0; i < children.size(); ++i) {
    deactivateTree(children[i]->sceneObject());
    if (!alive) return;
  }
}

void SceneTree::runStarts() {
  // The two buffers trade places each frame, so the ones that wait keep a queue that has room already.
  std::vector<Handle<Behaviour>> due = startsDue_.take();
  due.swap(startQueue_);
  for (auto& h : due) {
    Behaviour* b = h.get();
    if (!b || b->started_) continue;
    if (!b->enabledActive_) {
      startQueue_.push_back(h);  // waits for a frame that begins with it enabled and active
      continue;
    }
    b->started_ = true;
    runHook(*b, "start", [&] { b->start(); });
  }
  startsDue_.give(std::move(due));
}

template <class Hook>
void SceneTree::runFrameHook(const char* what, Hook hook) {
  std::vector<Handle<Behaviour>> snapshot = frameSnapshot_.take();
  snapshot.reserve(behaviours_.size());
  for (Behaviour* b : behaviours_) {
    if (b->started_ && b->enabledActive_) snapshot.emplace_back(b);
  }
  for (auto& h : snapshot) {
    Behaviour* b = h.get();
    if (!b || !b->enabledActive_) continue;
    runHook(*b, what, [&] { hook(*b); });
  }
  frameSnapshot_.give(std::move(snapshot));
}

void SceneTree::runFixedUpdate() {
  runFrameHook("fixedUpdate", [](Behaviour& b) { b.fixedUpdate(); });
}
void SceneTree::runUpdate() {
  runFrameHook("update", [](Behaviour& b) { b.update(); });
}
void SceneTree::runLateUpdate() {
  runFrameHook("lateUpdate", [](Behaviour& b) { b.lateUpdate(); });
}

void SceneTree::notifyAwokenActive(const char* what, const std::function<void(Behaviour&)>& call) {
  std::vector<Handle<Behaviour>> snapshot(behaviours_.begin(), behaviours_.end());
  for (auto& h : snapshot) {
    Behaviour* b = h.get();
    if (!b || !b->awoken_ || !b->sceneObject().activeInHierarchy()) continue;
    runHook(*b, what, [&] { call(*b); });
  }
}

void SceneTree::notifyRectSizeChanged(SceneObject& object) {
  if (object.flushing_ || !object.activeInHierarchy()) return;
  // By index and without a copy: this runs for every size write (layouts, tweens). Components that
  // hooks add join next time.
  Handle<SceneObject> alive(&object);
  const size_t count = object.components_.size();
  for (size_t i = 0; i < count && alive && i < object.components_.size(); ++i) {
    Behaviour* b = asBehaviour(object.components_[i].get());
    if (b && b->awoken_) runHook(*b, "onRectSizeChanged", [&] { b->onRectSizeChanged(); });
  }
}

bool SceneTree::isRunningInside(const Object& target) const {
  auto* object = dynamic_cast<const SceneObject*>(&target);
  for (const Behaviour* b : running_) {
    if (b == &target) return true;
    if (object && b->sceneObject().transform().isChildOf(&object->transform())) return true;
  }
  return false;
}

void SceneTree::requestDestroy(Object& target, float delay) {
  if (target.detached_) return;
  if (dynamic_cast<Transform*>(&target)) {
    Log::warning(
        fmt::format("destroy: the transform of {} cannot be destroyed; destroy its object", target.name()),
        "engine");
    return;
  }
  if (delay > 0.f) {
    delayed_.push_back({Handle<Object>(&target), (now_ ? now_() : 0.0) + static_cast<double>(delay)});
    return;
  }
  if (target.destroyRequested_) return;
  target.destroyRequested_ = true;
  pendingDestroy_.emplace_back(&target);
}

void SceneTree::destroyImmediate(Object& target) {
  if (target.detached_) return;
  if (dynamic_cast<Transform*>(&target)) {
    requestDestroy(target, 0.f);  // logs the refusal
    return;
  }
  if (isRunningInside(target)) {
    // Freeing code that is still on the stack would crash: fall back to the end-of-frame flush.
    Log::warning(
        fmt::format("destroyImmediate of {} from its own hook; destroyed at the end of the frame instead",
                    target.name()),
        "engine");
    requestDestroy(target, 0.f);
    return;
  }
  flush(target);
}

void SceneTree::runDestroys() {
  double now = now_ ? now_() : 0.0;
  std::vector<DelayedDestroy> waiting;
  std::vector<DelayedDestroy> due;
  for (auto& d : delayed_) (d.due <= now ? due : waiting).push_back(d);
  delayed_ = std::move(waiting);
  for (auto& d : due) {
    if (Object* o = d.target.get()) requestDestroy(*o, 0.f);
  }
  // Destroys requested during the flush join it.
  while (!pendingDestroy_.empty()) {
    std::vector<Handle<Object>> batch;
    batch.swap(pendingDestroy_);
    for (auto& h : batch) {
      if (Object* o = h.get()) flush(*o);
    }
  }
}

void SceneTree::destroyAll() {
  delayed_.clear();
  // Hooks may create new roots while the old ones go; a few rounds catch them.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) requestDestroy(root->sceneObject(), 0.f);
    while (!pendingDestroy_.empty()) {
      std::vector<Handle<Object>> batch;
      batch.swap(pendingDestroy_);
      for (auto& h : batch) {
        if (Object* o = h.get()) flush(*o);
      }
    }
  }
}

void SceneTree::flush(Object& target) {
  if (auto* object = dynamic_cast<SceneObject*>(&target)) {
    if (!object->flushing_) flushObject(*object);
  } else if (auto* component = dynamic_cast<Component*>(&target)) {
    ENGINE_ASSERT(component->owner_ != nullptr, "a live component without an object");
    if (!component->owner_->flushing_) flushComponent(*component);
  }
}

void SceneTree::destroyHooks(const std::vector<SceneObject*>& objects) {
  std::vector<Handle<Behaviour>> all;
  for (SceneObject* o : objects) {
    for (auto& c : o->components_) {
      if (Behaviour* b = asBehaviour(c.get())) all.emplace_back(b);
    }
  }
  for (auto& h : all) {
    if (Behaviour* b = h.get()) disable(*b);
  }
  for (auto& h : all) {
    Behaviour* b = h.get();
    if (b && b->awoken_) runHook(*b, "onDestroy", [&] { b->onDestroy(); });
  }
}

// The flush walk of a subtree: onDisable (routines stop) over all of it, then onDestroy on the awoken,
// again for objects those hooks made under it; unlink it, so every handle reads null; tell the flush
// observer (tweens die, onKill only) and the onDestroyed watchers; free. Destroys requested meanwhile
// join the same phase. Design: docs/engine.md, "Activation and flush walks".
void SceneTree::flushObject(SceneObject& top) {
  std::vector<SceneObject*> subtree;
  collectPreOrder(top, subtree);
  for (SceneObject* o : subtree) o->destroyRequested_ = true;
  destroyHooks(subtree);
  // Objects created under the dying subtree by its own hooks get their hooks too, once.
  std::vector<SceneObject*> final;
  collectPreOrder(top, final);
  std::vector<SceneObject*> newcomers;
  for (SceneObject* o : final) {
    if (std::find(subtree.begin(), subtree.end(), o) == subtree.end()) newcomers.push_back(o);
  }
  if (!newcomers.empty()) destroyHooks(newcomers);
  final.clear();
  collectPreOrder(top, final);
  for (SceneObject* o : final) o->flushing_ = true;

  auto& siblings = siblingsOf(top.transform());
  auto at = std::find(siblings.begin(), siblings.end(), top.transform_);
  ENGINE_ASSERT(at != siblings.end(), "a flushed object is missing from its parent's children");
  siblings.erase(at);
  Transform* oldParent = top.transform_->parent_;
  top.transform_->parent_ = nullptr;
  childrenChanged(oldParent && !oldParent->sceneObject().flushing_ ? oldParent : nullptr);
  for (SceneObject* o : final) detachObject(*o);
  for (SceneObject* o : final) {
    for (auto& c : o->components_) finishFlush(*c);
    finishFlush(*o);
  }
  for (SceneObject* o : final) objects_.erase(o);
}

void SceneTree::detachObject(SceneObject& object) {
  for (auto& c : object.components_) {
    if (Behaviour* b = asBehaviour(c.get())) forgetBehaviour(*b);
    c->releaseSlot();
  }
  object.releaseSlot();
}

void SceneTree::forgetBehaviour(Behaviour& b) {
  auto it = std::find(behaviours_.begin(), behaviours_.end(), &b);
  if (it != behaviours_.end()) behaviours_.erase(it);
}

void SceneTree::finishFlush(Object& o) {
  if (flushObserver_) flushObserver_(o);
  o.runDestroyedWatchers();
}

void SceneTree::flushComponent(Component& component) {
  SceneObject& owner = *component.owner_;
  Handle<Component> alive(&component);
  component.destroyRequested_ = true;
  if (Behaviour* b = asBehaviour(&component)) {
    disable(*b);
    if (alive && b->awoken_) runHook(*b, "onDestroy", [&] { b->onDestroy(); });
  }
  if (!alive) return;
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
  ENGINE_ASSERT(it != owner.components_.end(), "a flushed component is missing from its object");
  std::unique_ptr<Component> owned = std::move(*it);
  owner.components_.erase(it);
  ++structureVersion_;
  if (Behaviour* b = asBehaviour(&component)) forgetBehaviour(*b);
  component.releaseSlot();
  finishFlush(component);
}

}  // namespace engine
