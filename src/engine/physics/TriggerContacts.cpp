#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <iterator>

#include "engine/app/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

bool HasBody(const Collider2D& c) {
  return c.sceneObject().getComponentInParent<Rigidbody2D>(true) != nullptr;
}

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

void TriggerContacts::gather() {
  entries_.clear();
  bodies_.clear();
  widest_ = 0.f;
  for (Collider2D* c : colliders_) {
    if (!c->isTrigger || !c->enabled() || !c->sceneObject().activeInHierarchy()) continue;
    const Bounds2D b = c->worldBounds();
    entries_.push_back({c, b, c->sceneObject().layer, HasBody(*c)});
    widest_ = std::max(widest_, b.max.x - b.min.x);
  }
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& x, const Entry& y) { return x.bounds.min.x < y.bounds.min.x; });
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i)
    if (entries_[static_cast<size_t>(i)].body) bodies_.push_back(i);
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
  auto tell = [enter](Collider2D* self, Collider2D* other) {
    if (!self || !other) return;
    Handle<Collider2D> otherHandle(other);
    for (Behaviour* behaviour : self->sceneObject().getComponents<Behaviour>()) {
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
