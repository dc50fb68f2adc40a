#pragma once
// The 2D trigger contacts of the running engine, tested after each fixed step: enabled triggers on active
// objects are tested on their world bounds, and a pair counts when one side has a Rigidbody2D on its object
// or an ancestor. Only the few bodies are tested against the many colliders, through a sweep over the
// colliders sorted by their left edge; nothing is allocated once the buffers have grown, and without a
// body nothing is tested at all. A new overlap
// calls onTriggerEnter on every Behaviour of both objects (the older object first); an ended one, also a
// disabled collider's, calls onTriggerExit (a destroyed collider's partner hears nothing).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class SceneObject;

class TriggerContacts {
 public:
  static constexpr int kLayers = 32;

  // The running engine's; null without an engine.
  static TriggerContacts* current();

  void add(Collider2D& collider);
  void remove(Collider2D& collider);
  // The objects carrying a Rigidbody2D, from its awake to its destruction.
  void addBody(const SceneObject& object);
  void removeBody(const SceneObject& object);
  // All layers collide unless a pair is switched off here.
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  void step();
  int overlapCount() const { return static_cast<int>(overlaps_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

 private:
  struct Entry {
    Collider2D* collider;
    Bounds2D bounds;
    int layer;
    bool body;
  };
  struct Pair {
    Handle<Collider2D> a;  // the older object's
    Handle<Collider2D> b;
    int ka;  // the colliders' instance ids: a creation order that runs repeat exactly
    int kb;
    bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
    bool operator==(const Pair& o) const { return ka == o.ka && kb == o.kb; }
  };

  bool hasBody(const Collider2D& collider) const;
  void gather();
  void sortByLeftEdge();
  void findOverlaps();
  void addPair(Collider2D* x, Collider2D* y);
  void notify(Pair& pair, bool enter);

  std::vector<Collider2D*> colliders_;  // kept in the last step's sweep order, so the next sorts quickly
  std::vector<Collider2D*> resting_;    // scratch: the colliders that sat out a step
  std::vector<const SceneObject*> bodyObjects_;  // sorted; an object once per body it carries
  std::vector<Entry> entries_;
  std::vector<int> bodies_;     // indexes into entries_
  std::vector<Pair> overlaps_;  // sorted
  std::vector<Pair> found_;
  std::vector<Pair> ended_;  // pairs of removed colliders, told at the next step
  std::vector<Pair> exits_;
  std::vector<Pair> entered_;
  std::vector<Behaviour*> told_;
  uint32_t excluded_[kLayers] = {};
  float widest_ = 0.f;
};

}  // namespace engine
