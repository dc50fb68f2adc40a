/*
 * Maintains an ordered tree of nodes and answers lookups in it. A node's siblings are its parent's
 * children_ or, for a root, the list the current scene supplies. Changes of parent are checked for
 * cycles and then handed to Scene::reparent, while changes of order go through setSiblingIndex on
 * the list from siblings().
 */
#include "engine/Transform.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {
const char transformKind = 0;
}

const void* Transform::uniqueKind() const {
  return &transformKind;
}

bool Transform::setParent(Transform* p, bool /*worldPositionStays*/) {
  if (p == parent_) {
    setAsLastSibling();
    return true;
  }
  if (p && (p == this || p->isChildOf(this))) {
    Log::warning(fmt::format("setParent: {} cannot be parented under itself or a descendant", name()),
                 "engine");
    return false;
  }
  Scene* scene = Scene::current();
  if (!scene) return false;
  scene->reparent(*this, p);
  return true;
}

Transform* Transform::getChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::error(
        fmt::format("getChild: index {} out of range on {} ({} children)", index, name(), childCount()),
        "engine");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::isChildOf(const Transform* ancestor) const {
  // The walk starts at this node, so a node counts as a child of itself; a null ancestor gives
  // false.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    auto cut = path.find('/');
    std::string_view segment = path.substr(0, cut);
    // With "arm/hand" the segment is "arm" and path becomes "hand"; the last segment leaves path
    // empty, which ends the loop. An empty path returns this node.
    path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    auto it = std::find_if(at->children_.begin(), at->children_.end(),
                           [&](Transform* c) { return c->name() == segment; });
    if (it == at->children_.end()) return nullptr;
    at = *it;
  }
  return const_cast<Transform*>(at);
}

std::vector<Transform*>& Transform::siblings() {
  if (parent_) return parent_->children_;
  // A root without a current scene gets this shared list. It stays empty, because setSiblingIndex
  // does not find the node in it and returns before inserting.
  static std::vector<Transform*> none;
  Scene* scene = Scene::current();
  return scene ? scene->siblingsOf(*this) : none;
}

int Transform::siblingIndex() const {
  auto& list = const_cast<Transform*>(this)->siblings();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::setSiblingIndex(int index) {
  auto& list = siblings();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  int last = static_cast<int>(list.size());
  // The node is already out of the list, so the index counts the others: moving A to 2 in A, B, C
  // leaves B, C and gives B, C, A.
  int at = index < 0 ? 0 : std::min(index, last);
  list.insert(list.begin() + at, this);
}

void Transform::setAsLastSibling() {
  setSiblingIndex(static_cast<int>(siblings().size()));
}

}  // namespace engine
