#pragma once
// An object in the scene: a name, activity, a transform and a list of components.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace engine {

class SceneObject final : public Object {
 public:
  ~SceneObject() override;

  static SceneObject* create(std::string name, Transform* parent = nullptr, bool rect = false);
  // The first active object of that name in scene order; a name with '/' is a path from a root.
  static SceneObject* find(std::string_view nameOrPath);
  static SceneObject* findWithTag(std::string_view tag);
  static std::vector<SceneObject*> findAllWithTag(std::string_view tag);
  static void keepAcrossScenes(SceneObject* object);

  Transform& transform() const { return *transform_; }
  // Null unless the rect rules apply.
  RectTransform* rectTransform() const;
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  bool persistent() const { return persistent_; }
  // The loaded scene this object joined as a root (see Scenes::sceneOf for any object).
  int sceneHandle() const { return sceneHandle_; }

  std::string tag = "Untagged";
  int layer = 0;

  template <class T>
  T* addComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static_assert(!std::is_abstract_v<T>, "an abstract component cannot be added");
    return static_cast<T*>(addComponent(std::unique_ptr<Component>(new T())));
  }
  // Adds a constructed component (hooks run here when the object is active); null when refused.
  Component* addComponent(std::unique_ptr<Component> component);
  // By registered type name; null (and a log) when the name is unknown.
  Component* addComponent(std::string_view type);
  Component* getComponent(std::string_view type) const;

  template <class T>
  T* getComponent() const {
    for (size_t i = 0; i < components_.size(); ++i) {
      if (T* found = match<T>(i)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    appendComponents(found);
    return found;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
      if (T* found = child->sceneObject().getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    appendInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      const SceneObject& o = t->sceneObject();
      if (!includeInactive && !o.activeInHierarchy()) continue;
      if (T* found = o.getComponent<T>()) return found;
    }
    return nullptr;
  }

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* componentAt(int index) const;

  // Calls the method bound under that name on each component in turn; false when none has it.
  bool sendMessage(std::string_view method, const std::any& arg = {});

 protected:
  void requestDestroy(float delay) override;
  void destroyNow() override;

 private:
  friend class SceneTree;
  friend class Transform;
  explicit SceneObject(std::string name);

  // Every transform is a RectTransform underneath; it only answers to that type while it is a rect.
  template <class T>
  T* match(size_t i) const {
    Component* c = components_[i].get();
    if constexpr (std::is_base_of_v<RectTransform, T>) {
      if (i == 0 && !transform_->isRect()) return nullptr;
    }
    return dynamic_cast<T*>(c);
  }
  template <class T>
  void appendComponents(std::vector<T*>& out) const {
    for (size_t i = 0; i < components_.size(); ++i) {
      if (T* found = match<T>(i)) out.push_back(found);
    }
  }
  template <class T>
  void appendInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    appendComponents(out);
    for (Transform* child : transform_->children())
      child->sceneObject().appendInChildren(out, includeInactive);
  }

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool persistent_ = false;
  int sceneHandle_ = 0;
  bool flushing_ = false;
};

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
template <class T>
std::vector<T*> Component::getComponents() const {
  return owner_->getComponents<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
  return owner_->getComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent(bool includeInactive) const {
  return owner_->getComponentInParent<T>(includeInactive);
}

}  // namespace engine
