#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <iterator>

#include "engine/app/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

bool Older(const Collider2D& a, const Collider2D& b) {
  return a.sceneObject().instanceId() < b.sceneObject().instanceId();
}

}  // namespace

TriggerContacts* TriggerContacts::current() {
  Engine* engine = Engine::current();
  return engine ? &engine->contacts() : nullptr;
}

void TriggerContacts::add(Collider2D& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
    colliders_.push_back(&collider);
}

// Its overlaps end now; the other sides hear of it after the next fixed step.
void TriggerContacts::remove(Collider2D& collider) {
  std::erase(colliders_, &collider);
  for (auto it = overlaps_.begin(); it != overlaps_.end();) {
    if (it->ka == collider.instanceId() || it->kb == collider.instanceId()) {
      ended_.push_back(*it);
      it = overlaps_.erase(it);
    } else {
      ++it;
    }
  }
}

void TriggerContacts::addBody(const SceneObject& object) {
  bodyObjects_.insert(std::upper_bound(bodyObjects_.begin(), bodyObjects_.end(), &object), &object);
}

void TriggerContacts::removeBody(const SceneObject& object) {
  auto it = std::lower_bound(bodyObjects_.begin(), bodyObjects_.end(), &object);
  if (it != bodyObjects_.end() && *it == &object) bodyObjects_.erase(it);
}

// On its object or an ancestor; looked up in the list rather than through each object's components.
bool TriggerContacts::hasBody(const Collider2D& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    if (std::binary_search(bodyObjects_.begin(), bodyObjects_.end(), &t->sceneObject())) return true;
  return false;
}

void TriggerContacts::setLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kLayers || b >= kLayers) return;
  if (collide) {
    excluded_[a] &= ~(1u << b);
    excluded_[b] &= ~(1u << a);
  } else {
    excluded_[a] |= 1u << b;
    excluded_[b] |= 1u << a;
  }
}

bool TriggerContacts::layersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= kLayers || b >= kLayers) return true;
  return (excluded_[a] & (1u << b)) == 0;
}

// Without a body no pair can count, so nothing is gathered.
void TriggerContacts::gather() {
  entries_.clear();
  bodies_.clear();
  widest_ = 0.f;
  if (bodyObjects_.empty()) return;
  resting_.clear();
  for (Collider2D* c : colliders_) {
    if (!c->isTrigger || !c->enabled() || !c->sceneObject().activeInHierarchy()) {
      resting_.push_back(c);
      continue;
    }
    const Bounds2D b = c->worldBounds();
    entries_.push_back({c, b, c->sceneObject().layer, hasBody(*c)});
    widest_ = std::max(widest_, b.max.x - b.min.x);
  }
  sortByLeftEdge();
  // The next step starts from this order.
  colliders_.clear();
  for (const Entry& e : entries_) colliders_.push_back(e.collider);
  colliders_.insert(colliders_.end(), resting_.begin(), resting_.end());
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i)
    if (entries_[static_cast<size_t>(i)].body) bodies_.push_back(i);
}

// Things move little in one step, so the entries come nearly sorted and an insertion sort is close to
// one pass; when they are not (many colliders joined at once) a full sort takes over.
void TriggerContacts::sortByLeftEdge() {
  auto left = [](const Entry& x, const Entry& y) { return x.bounds.min.x < y.bounds.min.x; };
  const size_t budget = 8 * entries_.size() + 64;
  size_t moves = 0;
  for (size_t i = 1; i < entries_.size(); ++i) {
    size_t j = i;
    if (!left(entries_[j], entries_[j - 1])) continue;
    const Entry held = entries_[j];
    do {
      entries_[j] = entries_[j - 1];
      --j;
    } while (j > 0 && left(held, entries_[j - 1]) && ++moves < budget);
    entries_[j] = held;
    if (moves >= budget) {
      std::sort(entries_.begin(), entries_.end(), left);
      return;
    }
  }
}

void TriggerContacts::addPair(Collider2D* x, Collider2D* y) {
  if (x->sceneObject().instanceId() == y->sceneObject().instanceId()) return;
  if (!Older(*x, *y)) std::swap(x, y);
  found_.push_back({Handle<Collider2D>(x), Handle<Collider2D>(y), x->instanceId(), y->instanceId()});
}

// Each body against the colliders whose left edge lies within the widest collider of its own: every box
// that can reach it. Two bodies meet once (from the one listed first).
void TriggerContacts::findOverlaps() {
  found_.clear();
  // Room for two pairs a collider up front, so that overlaps growing a few at a time do not grow the
  // buffers step after step. Both pair buffers take turns as the overlaps.
  const size_t room = 2 * entries_.size();
  for (std::vector<Pair>* pairs : {&found_, &overlaps_, &entered_, &ended_, &exits_})
    if (pairs->capacity() < room) pairs->reserve(room);
  for (int bi : bodies_) {
    const Entry& body = entries_[static_cast<size_t>(bi)];
    const float from = body.bounds.min.x - widest_;
    auto first = std::lower_bound(entries_.begin(), entries_.end(), from,
                                  [](const Entry& e, float x) { return e.bounds.min.x < x; });
    for (auto it = first; it != entries_.end() && it->bounds.min.x <= body.bounds.max.x; ++it) {
      const int oi = static_cast<int>(it - entries_.begin());
      if (oi == bi || (it->body && oi < bi)) continue;
      if (!body.bounds.overlaps(it->bounds) || !layersCollide(body.layer, it->layer)) continue;
      addPair(body.collider, it->collider);
    }
  }
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
}

void TriggerContacts::step() {
  gather();
  findOverlaps();
  // Exits: the removed colliders' pairs and the overlaps that ended; enters: the overlaps that began.
  std::set_difference(overlaps_.begin(), overlaps_.end(), found_.begin(), found_.end(),
                      std::back_inserter(ended_));
  entered_.clear();
  std::set_difference(found_.begin(), found_.end(), overlaps_.begin(), overlaps_.end(),
                      std::back_inserter(entered_));
  std::swap(overlaps_, found_);
  exits_.swap(ended_);
  ended_.clear();
  for (Pair& p : exits_) notify(p, false);
  exits_.clear();
  for (Pair& p : entered_) notify(p, true);
  entered_.clear();
}

// Both sides must still live: a destroyed collider cannot be handed over, so its partner hears nothing.
void TriggerContacts::notify(Pair& pair, bool enter) {
  Collider2D* a = pair.a.get();
  Collider2D* b = pair.b.get();
  auto tell = [this, enter](Collider2D* self, Collider2D* other) {
    if (!self || !other) return;
    Handle<Collider2D> otherHandle(other);
    // The behaviours as they stand when told, in a buffer kept across steps.
    told_.clear();
    SceneObject& object = self->sceneObject();
    for (int i = 0; i < object.componentCount(); ++i)
      if (auto* behaviour = dynamic_cast<Behaviour*>(object.componentAt(i))) told_.push_back(behaviour);
    for (Behaviour* behaviour : told_) {
      Collider2D* o = otherHandle.get();
      if (!o) return;
      if (enter)
        behaviour->onTriggerEnter(*o);
      else
        behaviour->onTriggerExit(*o);
    }
  };
  tell(a, b);
  tell(b, a);
}

}  // namespace engine
