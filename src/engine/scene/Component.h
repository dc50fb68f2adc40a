#pragma once
// A part of a scene object; the scene object owns it.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  // A component carries its object's name.
  const std::string& name() const override;
  void setName(std::string name) override;

  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const;

  // The registered type name when known, else the unqualified C++ class name.
  std::string typeName() const;

 protected:
  Component() = default;
  // Components of one kind allow one copy per object (null means any number).
  virtual const void* uniqueKind() const { return nullptr; }
  // UI components turn their object's transform into a rect transform.
  virtual bool needsRectTransform() const { return false; }

  void requestDestroy(float delay) override;
  void destroyNow() override;

 private:
  friend class SceneObject;
  friend class SceneTree;
  SceneObject* owner_ = nullptr;
};

}  // namespace engine

#include "engine/scene/Transform.h"
