#pragma once
// Hands out assets by path and keeps each strongly held for a while after its last use, then only weakly,
// and pools ready instances of templates per path under a persistent root. Capacity and keep-alive time
// are global or per group of paths (a path prefix, first registered first). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Collections.h"
#include "engine/core/Handle.h"
#include "extras/AssetContainer.h"
#include "extras/ContainerMapChecker.h"
#include "extras/GameObjectContainer.h"
#include "extras/IAssetTrackMgr.h"
#include "extras/ObjectPool.h"

namespace PelkFramework::Foundation {

using InstantiateAction = std::function<engine::SceneObject*(const engine::Template&)>;

class AssetTrackMgr : public IAssetTrackMgr {
 public:
  static constexpr int DISPOSE_TIME_VALUE = 15;
  static constexpr int DISPOSE_CHECK_INTERVAL = 5;
  static constexpr int CAPCITY_SIZE = 15;
  static constexpr int ILLEGAL_VALUE = -1;

  // Without a root, makes "AssetTrackRoot"; the root's object survives scene loads and carries the checker.
  explicit AssetTrackMgr(engine::Transform* rootTransform = nullptr, InstantiateAction action = {});
  ~AssetTrackMgr() override;
  AssetTrackMgr(const AssetTrackMgr&) = delete;
  AssetTrackMgr& operator=(const AssetTrackMgr&) = delete;

  void SetCapcitySize(std::string_view group, int capcity) override;
  void SetDisposeInterval(std::string_view group, int seconds) override;
  void Release() override;
  engine::SceneObject* GetGameObject(std::string_view path, engine::Transform* parent) override;
  void ReleaseGameObject(std::string_view path, engine::SceneObject* obj) override;
  void DiscardGameObject(std::string_view path, engine::SceneObject* obj) override;
  std::shared_ptr<engine::Asset> GetAsset(std::string_view path, const AssetType& type) override;
  void ReleaseAsset(std::string_view path, std::shared_ptr<engine::Asset> obj) override;
  template <class T>
  std::shared_ptr<T> GetAsset(std::string_view path) {
    return std::dynamic_pointer_cast<T>(GetAsset(path, AssetType::of<T>()));
  }

  int CalcDisposeTime(std::string_view path) const;
  int CalcCapcitySize(std::string_view path) const;

  engine::Transform* rootTF() const;
  void setRootTF(engine::Transform* root);
  const InstantiateAction& instantiateAction() const { return instantiateAction_; }
  void setInstantiateAction(InstantiateAction action) { instantiateAction_ = std::move(action); }

  // One check of both maps with dt seconds (the checker's work).
  void CheckContainers(float dt);
  size_t AssetContainerCount() const { return assetContainerMap.size(); }
  size_t GameObjectContainerCount() const { return gameObjectContainerMap.size(); }
  GameObjectContainer* FindGameObjectContainer(std::string_view path) const;
  AssetContainer* FindAssetContainer(std::string_view path) const;

 private:
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class C>
  using PathMap = std::unordered_map<std::string, std::shared_ptr<C>, PathHash, std::equal_to<>>;

  template <class C, class Pool>
  void CheckMap(PathMap<C>& map, Pool& pool, float dt);
  static int Lookup(const engine::Dictionary<std::string, int>& groups, int global, std::string_view path);
  static void SetGroup(engine::Dictionary<std::string, int>& groups, int& global, std::string_view group,
                       int value);

  engine::Handle<engine::SceneObject> root_;
  InstantiateAction instantiateAction_;
  ObjectPool<AssetContainer> assetPool_;
  ObjectPool<GameObjectContainer> gameObjectPool_;
  PathMap<AssetContainer> assetContainerMap;
  PathMap<GameObjectContainer> gameObjectContainerMap;
  engine::Dictionary<std::string, int> capcityValueMap;
  engine::Dictionary<std::string, int> disposeTimeMap;
  int G_Capcity = ILLEGAL_VALUE;
  int G_DisposeTime = ILLEGAL_VALUE;
  engine::Handle<ContainerMapChecker> checker_;
  std::vector<std::string> removeKeyList;
};

}  // namespace PelkFramework::Foundation
