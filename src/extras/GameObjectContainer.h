#pragma once
// The pool of one template's instances: handed out, returned, parked inactive under the tracker's root,
// and trimmed one at a time once the pool has been idle for DisposeTime seconds.
#include <memory>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "extras/ParkedInstances.h"

namespace PelkFramework::Foundation {

class AssetTrackMgr;

class GameObjectContainer {
 public:
  static constexpr int kDefaultDisposeTime = 15;
  static constexpr int kDefaultCapacity = 15;
  static constexpr float kTrimInterval = 5.f;

  void Setup(AssetTrackMgr* tracker, std::string templatePath, std::shared_ptr<engine::Template> prefab,
             int disposeTime, int capcity);
  engine::SceneObject* GetObject(engine::Transform* parent);
  void ReturnObject(engine::SceneObject* obj);
  void Discard(engine::SceneObject* obj);
  // One check step of dt seconds; false once the container may go.
  bool IsAlive(float dt);
  // Destroys the parked instances.
  void Release();
  void Dispose();

  const std::string& path() const { return path_; }
  int refCount = 0;
  int DisposeTime = kDefaultDisposeTime;
  int Capcaity = kDefaultCapacity;
  float disposeTimeTicker = 0.f;
  float sleepTimerTicker = 0.f;
  size_t ParkedCount() const { return objectList.size(); }

 private:
  void Touch();

  std::shared_ptr<engine::Template> template_;
  AssetTrackMgr* assetTrackMgr = nullptr;
  std::string path_;
  ParkedInstances objectList;
};

}  // namespace PelkFramework::Foundation
