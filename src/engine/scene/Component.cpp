/*
 * Answers for a component by way of its owner or the current SceneTree: name and transform come
 * from the owner, destruction goes to the tree. Without a current tree, a destroy request does
 * nothing.
 */
#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/template/ComponentTypeResolver.h"

namespace engine {

Transform& Component::transform() const {
  return owner_->transform();
}

const std::string& Component::name() const {
  // Static, so that the reference returned for an ownerless component stays valid.
  static const std::string none;
  return owner_ ? owner_->name() : none;
}

void Component::setName(std::string name) {
  if (owner_) owner_->setName(std::move(name));
}

std::string Component::typeName() const {
  if (auto* resolver = ComponentTypeResolver::installed()) {
    std::string registered = resolver->typeName(*this);
    if (!registered.empty()) return registered;
  }
  // Keeps what follows the last "::", so "engine::Transform" becomes "Transform"; a name without a
  // scope is returned whole.
  std::string full = demangledTypeName(typeid(*this));
  auto cut = full.rfind("::");
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

void Component::requestDestroy(float delay) {
  if (SceneTree* tree = SceneTree::current()) tree->requestDestroy(*this, delay);
}

void Component::destroyNow() {
  if (SceneTree* tree = SceneTree::current()) tree->destroyImmediate(*this);
}

}  // namespace engine
