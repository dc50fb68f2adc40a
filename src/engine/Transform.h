#pragma once
// Place in the hierarchy (parent, ordered children) and, later, the pose.
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Reparents under p (null: a scene root) as the last sibling; refused under self or a descendant.
  bool setParent(Transform* p, bool worldPositionStays = true);

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* getChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* root();
  bool isChildOf(const Transform* ancestor) const;
  // Each '/' segment names the first direct child with exactly that name, inactive ones included.
  Transform* find(std::string_view path) const;

  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();

  bool isRect() const { return rect_; }

 protected:
  const void* uniqueKind() const override;

 private:
  friend class SceneObject;
  friend class Scene;
  std::vector<Transform*>& siblings();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool rect_ = false;
};

}  // namespace engine

#include "engine/SceneObject.h"
