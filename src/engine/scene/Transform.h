#pragma once
// Place in the hierarchy (parent, ordered children) and, later, the pose.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { Self, World };

class RectTransform;

class Transform : public Component {
 public:
  // Pose. World values go through the cached matrices of the parent chain.
  Vector3 localPosition() const;
  void setLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }

  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  void setPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
  // Per-axis product of the scales up the chain (rotation skew ignored).
  Vector3 lossyScale() const;

  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  // In the plane (d.z = 0) this is a pure z rotation, so straight down is 180 degrees.
  void setUp(Vector3 direction);
  void setRight(Vector3 direction);
  void setForward(Vector3 direction);

  void translate(Vector3 by, Space space = Space::Self);
  void rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void rotateAround(Vector3 point, Vector3 axis, float degrees);
  void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());

  const Matrix4x4& localToWorldMatrix() const;
  // Changes whenever the world matrix is rebuilt; no two rebuilds of any transforms share a value, so a
  // cache keyed on it needs neither the matrix nor the transform's address.
  uint64_t worldStamp() const {
    localToWorldMatrix();
    return worldStamp_;
  }
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 transformPoint(Vector3 p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
  Vector3 inverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().multiplyPoint3x4(p); }
  Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 inverseTransformDirection(Vector3 d) const { return Quaternion::inverse(rotation()) * d; }
  Vector3 transformVector(Vector3 v) const { return localToWorldMatrix().multiplyVector(v); }
  Vector3 inverseTransformVector(Vector3 v) const { return worldToLocalMatrix().multiplyVector(v); }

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
  // Turns on the rect rules, keeping the current local position.
  void makeRect();

 protected:
  const void* uniqueKind() const override;
  // Own or an ancestor's pose changed.
  void invalidateWorld();

  Vector3 localPosition_ = Vector3::zero();  // xy unused while rect rules apply
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  bool rect_ = false;

 private:
  friend class SceneObject;
  friend class SceneTree;
  friend class RectTransform;
  std::vector<Transform*>& siblings();
  RectTransform& asRect();
  const RectTransform& asRect() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 localToWorld_ = Matrix4x4::identity();
  mutable Quaternion worldRotation_ = Quaternion::identity();
  mutable bool worldDirty_ = true;
  mutable uint64_t worldStamp_ = 0;
  static inline uint64_t lastWorldStamp_ = 0;  // main thread only, as every pose change
};

}  // namespace engine

#include "engine/scene/SceneObject.h"
