/*
 * Reuses parked copies before making new ones through the tracker's instantiate action. refCount
 * covers copies handed out and parked alike, so it changes on creation and destruction but not on
 * reuse. Two timers drive IsAlive: one holds off all trimming after use, the other spaces the
 * removals.
 */
#include "extras/GameObjectContainer.h"

#include "extras/AssetTrackMgr.h"

namespace PelkFramework::Foundation {

// Neither timer is started here; the first GetObject does that.
void GameObjectContainer::Setup(AssetTrackMgr* tracker, std::string templatePath,
                                std::shared_ptr<engine::Template> prefab, int disposeTime, int capcity) {
  assetTrackMgr = tracker;
  path_ = std::move(templatePath);
  template_ = std::move(prefab);
  DisposeTime = disposeTime;
  Capcaity = capcity;
}

void GameObjectContainer::Touch() {
  disposeTimeTicker = kTrimInterval;
  sleepTimerTicker = static_cast<float>(DisposeTime);
}

engine::SceneObject* GameObjectContainer::GetObject(engine::Transform* parent) {
  Touch();
  while (!objectList.empty()) {
    // Copies are parked at the front and taken from the back, so the one parked longest is reused
    // first.
    engine::SceneObject* parked = objectList.popBack().get();
    if (!parked) {
      --refCount;  // destroyed while parked
      continue;
    }
    parked->setActive(true);
    if (parent) parked->transform().setParent(parent, false);
    return parked;
  }
  if (!template_ || !assetTrackMgr || !assetTrackMgr->instantiateAction()) return nullptr;
  engine::SceneObject* copy = assetTrackMgr->instantiateAction()(*template_);
  if (!copy) return nullptr;
  if (parent) copy->transform().setParent(parent, false);
  ++refCount;
  return copy;
}

void GameObjectContainer::ReturnObject(engine::SceneObject* obj) {
  if (!obj) return;
  // A full pool destroys the returned copy instead of parking it; with capacity 0 nothing is ever
  // parked.
  if (static_cast<int>(objectList.size()) >= Capcaity) {
    Discard(obj);
    return;
  }
  Touch();
  if (engine::Transform* root = assetTrackMgr ? assetTrackMgr->rootTF() : nullptr) {
    obj->transform().setParent(root, false);
  }
  obj->setActive(false);
  objectList.pushFront(engine::Handle<engine::SceneObject>(obj));
}

void GameObjectContainer::Discard(engine::SceneObject* obj) {
  engine::Object::destroy(obj);
  --refCount;
  disposeTimeTicker = refCount < 0 ? static_cast<float>(DisposeTime) : kTrimInterval;
}

// With the defaults, two parked copies, none out and dt 1, checks 1 to 15 use up the sleep time
// and 16 to 20 the trim interval. Check 21 destroys one copy, check 27 the other, and check 33
// drops the template and returns false.
bool GameObjectContainer::IsAlive(float dt) {
  if (sleepTimerTicker > 0.f) {
    sleepTimerTicker -= dt;
    return true;
  }
  if (objectList.empty()) {
    // Copies still handed out keep the container alive.
    if (refCount > 0) return true;
    if (!template_) return false;
    if (disposeTimeTicker <= 0.f) {
      template_.reset();
      return false;
    }
    disposeTimeTicker -= dt;
    return true;
  }
  if (disposeTimeTicker <= 0.f) {
    engine::SceneObject* oldest = objectList.popBack().get();
    if (oldest) {
      Discard(oldest);
    } else {
      // The trim timer is not restarted for a copy already gone, so the next check can trim again.
      --refCount;
    }
    return true;
  }
  disposeTimeTicker -= dt;
  return true;
}

// Copies handed out are not touched and stay in refCount.
void GameObjectContainer::Release() {
  while (!objectList.empty()) {
    if (engine::SceneObject* parked = objectList.popBack().get()) engine::Object::destroy(parked);
    --refCount;
  }
}

void GameObjectContainer::Dispose() {
  Release();
  path_.clear();
  template_.reset();
  assetTrackMgr = nullptr;
  refCount = 0;
  DisposeTime = kDefaultDisposeTime;
  Capcaity = kDefaultCapacity;
}

}  // namespace PelkFramework::Foundation
