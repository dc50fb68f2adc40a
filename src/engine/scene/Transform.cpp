/*
 * Keeps a transform's pose and its place among parent and siblings. Local position, rotation and
 * scale are the stored truth; the world matrix and rotation are a cache that setters mark dirty
 * down the subtree and localToWorldMatrix rebuilds on the next read. World setters convert their
 * value through the parent and end in the local setters. Under rect rules the local xy is
 * anchorReference plus anchoredPosition_, so code here reads it through localPosition().
 * Reparenting goes through the current SceneTree, which also holds the list of roots.
 */
#include "engine/scene/Transform.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"

namespace engine {

namespace {
// Its address, not its value, is what uniqueKind hands out; distinct objects have distinct
// addresses.
const char transformKind = 0;
}

const void* Transform::uniqueKind() const {
  return &transformKind;
}

bool Transform::setParent(Transform* p, bool worldPositionStays) {
  // A cycle would leave walks up the parent chain, such as root() and lossyScale(), without an
  // end.
  if (p && (p == this || p->isChildOf(this))) {
    Log::warning(fmt::format("setParent: {} cannot be parented under itself or a descendant", name()),
                 "engine");
    return false;
  }
  if (p == parent_) {
    setAsLastSibling();
    return true;
  }
  SceneTree* tree = SceneTree::current();
  if (!tree) return false;
  // The world pose must be read before reparent, since it is computed through the old parent
  // chain.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  tree->reparent(*this, p);
  invalidateWorld();
  if (worldPositionStays) {
    Vector3 parentScale = p ? p->lossyScale() : Vector3::one();
    // Divides the parent's scale out per axis: world 6 under parent 2 gives local 3. A parent axis
    // of 0 cannot be divided out, so that axis keeps its local scale.
    auto keep = [](float world, float parent, float local) { return parent != 0.f ? world / parent : local; };
    localScale_ = {keep(worldScale.x, parentScale.x, localScale_.x),
                   keep(worldScale.y, parentScale.y, localScale_.y),
                   keep(worldScale.z, parentScale.z, localScale_.z)};
    setRotation(worldRotation);
    setPosition(worldPosition);
  }
  if (rect_) RectTransform::refreshSizes(asRect(), false);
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
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

// For "arm/hand" the first pass steps to the child "arm" and leaves "hand" for the second. It does
// not backtrack: if the first "arm" has no "hand", a later sibling "arm" is not tried. An empty
// path returns this transform, and a trailing slash is ignored.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    auto cut = path.find('/');
    std::string_view segment = path.substr(0, cut);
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
  static std::vector<Transform*> none;
  SceneTree* tree = SceneTree::current();
  return tree ? tree->siblingsOf(*this) : none;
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
  int from = static_cast<int>(it - list.begin());
  int last = static_cast<int>(list.size()) - 1;
  // The index is the final place, clamped to the list. In A, B, C, D, moving A to 2 erases it
  // first and inserts into B, C, D, giving B, C, A, D. An unchanged place returns without telling
  // the tree.
  int at = index < 0 ? 0 : std::min(index, last);
  if (at == from) return;
  list.erase(it);
  list.insert(list.begin() + at, this);
  if (SceneTree* scene = SceneTree::current()) scene->childOrderChanged(*this);
}

void Transform::setAsLastSibling() {
  setSiblingIndex(static_cast<int>(siblings().size()));
}

}  // namespace engine

namespace engine {

// The cast is unchecked, so the object must really have been built as a RectTransform.
RectTransform& Transform::asRect() {
  return static_cast<RectTransform&>(*this);
}
const RectTransform& Transform::asRect() const {
  return static_cast<const RectTransform&>(*this);
}

void Transform::makeRect() {
  // A second run would take xy from localPosition_, which setLocalPosition no longer updates under
  // rect rules.
  if (rect_) return;
  Vector3 local = localPosition_;
  rect_ = true;
  RectTransform& r = asRect();
  // With local x 10 and reference 4 this stores 6, and localPosition() reads back 4 + 6 = 10. The
  // pose is unchanged, so the world cache stays valid.
  r.anchoredPosition_ = toVector2(local) - r.anchorReference();
  r.lastSize_ = r.size();
}

void Transform::invalidateWorld() {
  if (worldDirty_) return;  // a dirty transform's descendants are dirty already
  worldDirty_ = true;
  for (Transform* child : children_) child->invalidateWorld();
}

Vector3 Transform::localPosition() const {
  if (!rect_) return localPosition_;
  const RectTransform& r = asRect();
  Vector2 xy = r.anchorReference() + r.anchoredPosition_;
  return {xy.x, xy.y, localPosition_.z};
}

void Transform::setLocalPosition(Vector3 p) {
  if (rect_) {
    RectTransform& r = asRect();
    r.anchoredPosition_ = toVector2(p) - r.anchorReference();
    localPosition_.z = p.z;
  } else {
    localPosition_ = p;
  }
  invalidateWorld();
}

void Transform::setLocalRotation(Quaternion q) {
  localRotation_ = q;
  invalidateWorld();
}

void Transform::setLocalScale(Vector3 s) {
  localScale_ = s;
  invalidateWorld();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition(), localRotation_, localScale_);
    // Asking the parent first cleans the whole chain above, so a clean transform has no dirty
    // ancestor; the early return in invalidateWorld relies on that. Though const, this read writes
    // the cache.
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    worldDirty_ = false;
    worldStamp_ = ++lastWorldStamp_;
  }
  return localToWorld_;
}

Vector3 Transform::position() const {
  return localToWorldMatrix().multiplyPoint3x4(Vector3::zero());
}

void Transform::setPosition(Vector3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  // Called for its side effect of refreshing worldRotation_.
  localToWorldMatrix();
  return worldRotation_;
}

void Transform::setRotation(Quaternion q) {
  // World rotation is parent times local, so the parent's inverse goes on the left: under a parent
  // at 30 degrees about z, a wanted 90 stores 60.
  setLocalRotation(parent_ ? Quaternion::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
  setRotation(q);
  setPosition(p);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::setUp(Vector3 d) {
  if (d.z == 0.f) {
    // For d = (1, 0, 0), atan2(-1, 0) gives -90 degrees, which turns up onto right. Opposite
    // vectors have no unique turning axis, so the general branch could tilt a downward direction
    // out of the plane.
    setRotation(Quaternion::euler(0.f, 0.f, math::atan2(-d.x, d.y) * math::Rad2Deg));
  } else {
    setRotation(Quaternion::fromToRotation(Vector3::up(), d));
  }
}

void Transform::setRight(Vector3 d) {
  setRotation(Quaternion::fromToRotation(Vector3::right(), d));
}

void Transform::setForward(Vector3 d) {
  setRotation(Quaternion::lookRotation(d));
}

void Transform::translate(Vector3 by, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(by) : by));
}

void Transform::rotate(Vector3 eulerDegrees, Space space) {
  Quaternion turn = Quaternion::euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world axes.
    setLocalRotation(localRotation_ * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::angleAxis(degrees, axis);
  // Turns the offset from the point: around the origin, 90 degrees about z takes (1, 0, 0) to (0,
  // 1, 0). The orientation then gets the same turn.
  Vector3 moved = point + q * (position() - point);
  setRotation(q * rotation());
  setPosition(moved);
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
  setRotation(Quaternion::lookRotation(target - position(), worldUp));
}

}  // namespace engine
