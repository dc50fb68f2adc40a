/*
 * Finds scene objects by name, path or tag, and turns calls on one object into work on the current
 * SceneTree, which owns the objects and runs their hooks. Searches walk the tree from its roots in
 * pre-order and return only objects active in the hierarchy. Creation, activation, adding
 * components and destruction are passed to the tree, so without a running engine they yield null,
 * do nothing or, for setActive, just store the flag. Component lookup by type name and messages go
 * through the installed ComponentTypeResolver.
 */
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/template/ComponentTypeResolver.h"

namespace engine {

namespace {

SceneTree* treeOrLog(std::string_view what) {
  SceneTree* tree = SceneTree::current();
  if (!tree) Log::error(fmt::format("{}: no engine is running", what), "engine");
  return tree;
}

// Pre-order: an object is visited before its children. A true from the visitor unwinds the whole
// recursion, so nothing after the match is visited. The visitors below only read, which keeps the
// child lists stable during the loops.
template <class Visit>
bool walkScene(Transform& t, Visit& visit) {
  if (visit(t.sceneObject())) return true;
  for (Transform* child : t.children()) {
    if (walkScene(*child, visit)) return true;
  }
  return false;
}

template <class Visit>
void walkScene(Visit visit) {
  SceneTree* tree = SceneTree::current();
  if (!tree) return;
  for (Transform* root : tree->roots()) {
    if (walkScene(*root, visit)) return;
  }
}

}  // namespace

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::create(std::string name, Transform* parent, bool rect) {
  SceneTree* tree = treeOrLog("SceneObject::create");
  return tree ? tree->createObject(std::move(name), parent, rect) : nullptr;
}

RectTransform* SceneObject::rectTransform() const {
  // The cast holds because SceneTree::createObject allocates every transform as a RectTransform;
  // isRect only says whether the rect rules apply.
  return transform_->isRect() ? static_cast<RectTransform*>(transform_) : nullptr;
}

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (!t->sceneObject().activeSelf_) return false;
  }
  return true;
}

void SceneObject::setActive(bool active) {
  if (SceneTree* tree = SceneTree::current()) {
    tree->setActive(*this, active);
  } else {
    // With no tree there is nothing to run the activation walk, so only the flag changes and no
    // hooks fire.
    activeSelf_ = active;
  }
}

SceneObject* SceneObject::find(std::string_view nameOrPath) {
  SceneObject* found = nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto cut = path.find('/');
    std::string_view rootName = path.substr(0, cut);
    // For "/A/B/C" the leading slash is dropped, rootName is "A" and rest is "B/C", looked up
    // below that root.
    std::string_view rest = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    if (SceneTree* tree = SceneTree::current()) {
      for (Transform* root : tree->roots()) {
        // Several roots may share a name: when the path is missing or inactive under one, the next
        // is tried.
        if (root->sceneObject().name() != rootName) continue;
        Transform* t = root->find(rest);
        if (t && t->sceneObject().activeInHierarchy()) {
          found = &t->sceneObject();
          break;
        }
      }
    }
  } else {
    walkScene([&](SceneObject& o) {
      if (o.name() == nameOrPath && o.activeInHierarchy()) found = &o;
      return found != nullptr;
    });
  }
  if (!found) Log::info(fmt::format("find: no active object at '{}'", nameOrPath), "engine");
  return found;
}

SceneObject* SceneObject::findWithTag(std::string_view tag) {
  SceneObject* found = nullptr;
  walkScene([&](SceneObject& o) {
    if (o.tag == tag && o.activeInHierarchy()) found = &o;
    return found != nullptr;
  });
  if (!found) Log::info(fmt::format("findWithTag: no active object tagged '{}'", tag), "engine");
  return found;
}

std::vector<SceneObject*> SceneObject::findAllWithTag(std::string_view tag) {
  std::vector<SceneObject*> found;
  walkScene([&](SceneObject& o) {
    if (o.tag == tag && o.activeInHierarchy()) found.push_back(&o);
    return false;
  });
  return found;
}

void SceneObject::keepAcrossScenes(SceneObject* object) {
  if (!object) return;
  Transform* root = object->transform_->root();
  // The flag goes on the root, so it covers the whole hierarchy the object is in;
  // SceneTree::reparent copies it to a child that later becomes a root.
  root->sceneObject().persistent_ = true;
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
  // By this stage of a flush the destroy hooks have run, so a component added now would miss them.
  // The refused component is freed with the parameter.
  if (flushing_) return nullptr;
  SceneTree* tree = treeOrLog("addComponent");
  return tree ? tree->addComponent(*this, std::move(component)) : nullptr;
}

Component* SceneObject::addComponent(std::string_view type) {
  const ComponentTypeResolver* resolver = ComponentTypeResolver::installed();
  std::unique_ptr<Component> created = resolver ? resolver->create(type) : nullptr;
  if (!created) {
    Log::warning(fmt::format("addComponent: unknown component type {}", type), "engine");
    return nullptr;
  }
  return addComponent(std::move(created));
}

Component* SceneObject::getComponent(std::string_view type) const {
  const ComponentTypeResolver* resolver = ComponentTypeResolver::installed();
  for (auto& c : components_) {
    bool matches = resolver ? resolver->isType(*c, type) : c->typeName() == type;
    if (matches) return c.get();
  }
  return nullptr;
}

Component* SceneObject::componentAt(int index) const {
  if (index < 0 || index >= componentCount()) return nullptr;
  return components_[static_cast<size_t>(index)].get();
}

bool SceneObject::sendMessage(std::string_view method, const std::any& arg) {
  const ComponentTypeResolver* resolver = ComponentTypeResolver::installed();
  bool received = false;
  if (resolver) {
    // Handles, because a called method may add or destroy components: destroyed ones read null and
    // are skipped, added ones do not get this message.
    std::vector<Handle<Component>> snapshot;
    for (auto& c : components_) snapshot.emplace_back(c.get());
    for (auto& h : snapshot) {
      // invoke stands left of the || so that it still runs after an earlier component has received
      // the message.
      if (Component* c = h.get()) received = resolver->invoke(*c, method, arg) || received;
    }
  }
  if (!received) Log::warning(fmt::format("SendMessage {} has no receiver!", method), "engine");
  return received;
}

void SceneObject::requestDestroy(float delay) {
  if (SceneTree* tree = SceneTree::current()) tree->requestDestroy(*this, delay);
}

void SceneObject::destroyNow() {
  // When called from a hook running inside this object, the tree postpones the destruction to the
  // destroy phase.
  if (SceneTree* tree = SceneTree::current()) tree->destroyImmediate(*this);
}

}  // namespace engine
