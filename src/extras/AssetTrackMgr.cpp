/*
 * Hands out assets and scene objects by path, tracking each path in a container that decides how
 * long its content is kept. A request finds or creates the container, a release gives the item
 * back to it, and CheckContainers ages the containers and moves expired ones to a pool for reuse.
 * Dispose times and capacities come from path prefixes, with a global value as the fallback. A
 * checker component on the root object holds a pointer back to the manager, which the destructor
 * clears.
 */
#include "extras/AssetTrackMgr.h"

#include <fmt/format.h>

#include "core/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "ui/MethodExtension.h"

namespace PelkFramework::Foundation {

namespace {
void logError(std::string_view text) {
  engine::Log::error(text, "game");
}
}  // namespace

AssetTrackMgr::AssetTrackMgr(engine::Transform* rootTransform, InstantiateAction action)
    : instantiateAction_(std::move(action)),
      assetPool_([] { return std::make_shared<AssetContainer>(); }, {},
                 [](const std::shared_ptr<AssetContainer>& c) { c->Dispose(); }, 4, 16),
      gameObjectPool_([] { return std::make_shared<GameObjectContainer>(); }, {},
                      [](const std::shared_ptr<GameObjectContainer>& c) { c->Dispose(); }, 4, 16) {
  // Without a given transform the manager creates a root object of its own.
  engine::SceneObject* root =
      rootTransform ? &rootTransform->sceneObject() : engine::SceneObject::create("AssetTrackRoot");
  if (!instantiateAction_) {
    instantiateAction_ = [](const engine::Template& t) { return engine::instantiate(t); };
  }
  // The pools and the instantiate action are already set up here, so a manager without a root
  // merely lacks the checker.
  if (!root) return;
  root_ = engine::Handle<engine::SceneObject>(root);
  engine::SceneObject::keepAcrossScenes(root);
  ContainerMapChecker* checker = MethodExtension::GetOrAddComponent<ContainerMapChecker>(root, "");
  checker->assetTrackMgr = this;
  checker_ = engine::Handle<ContainerMapChecker>(checker);
}

AssetTrackMgr::~AssetTrackMgr() {
  // The pointer is cleared only if it still refers to this manager, since another manager built on
  // the same root would have reused the checker and replaced it.
  if (ContainerMapChecker* checker = checker_.get(); checker && checker->assetTrackMgr == this) {
    checker->assetTrackMgr = nullptr;
  }
}

engine::Transform* AssetTrackMgr::rootTF() const {
  engine::SceneObject* root = root_.get();
  return root ? &root->transform() : nullptr;
}

void AssetTrackMgr::setRootTF(engine::Transform* root) {
  root_ = root ? engine::Handle<engine::SceneObject>(&root->sceneObject())
               : engine::Handle<engine::SceneObject>();
}

// Returns the value of the first group, in the dictionary's order, that the path starts with. With
// "ui/" set to 60, "ui/shop" gives 60 while "fx/hit" gets the fallback. When prefixes overlap, the
// order decides and not the longer match.
int AssetTrackMgr::Lookup(const engine::Dictionary<std::string, int>& groups, int global,
                          std::string_view path) {
  const int fallback = global == ILLEGAL_VALUE ? DISPOSE_TIME_VALUE : global;
  if (path.empty()) return fallback;
  for (const auto& [group, value] : groups) {
    if (path.starts_with(group)) return value;
  }
  return fallback;
}

int AssetTrackMgr::CalcDisposeTime(std::string_view path) const {
  return Lookup(disposeTimeMap, G_DisposeTime, path);
}

int AssetTrackMgr::CalcCapcitySize(std::string_view path) const {
  return Lookup(capcityValueMap, G_Capcity, path);  // both defaults are 15
}

// An empty group addresses the global value. Zero or less removes a setting, so the affected paths
// return to their fallback.
void AssetTrackMgr::SetGroup(engine::Dictionary<std::string, int>& groups, int& global,
                             std::string_view group, int value) {
  if (group.empty()) {
    global = value <= 0 ? ILLEGAL_VALUE : value;
  } else if (value <= 0) {
    groups.remove(std::string(group));
  } else {
    groups.set(std::string(group), value);
  }
}

void AssetTrackMgr::SetCapcitySize(std::string_view group, int capcity) {
  SetGroup(capcityValueMap, G_Capcity, group, capcity);
  // Recalculated for the containers in use as well, because they copied their capacity when they
  // were set up.
  for (auto& [path, container] : gameObjectContainerMap) container->Capcaity = CalcCapcitySize(path);
}

void AssetTrackMgr::SetDisposeInterval(std::string_view group, int seconds) {
  SetGroup(disposeTimeMap, G_DisposeTime, group, seconds);
  // An asset container's running countdown is not changed. The new time applies from its next
  // GetObject or MarkObject, which reload the timer.
  for (auto& [path, container] : assetContainerMap) container->DisposeTime = CalcDisposeTime(path);
  for (auto& [path, container] : gameObjectContainerMap) container->DisposeTime = CalcDisposeTime(path);
}

// The containers stay in their maps for now, and a later CheckContainers takes out those that no
// longer report themselves alive.
void AssetTrackMgr::Release() {
  for (auto& [path, container] : assetContainerMap) container->ReleaseStrong();
  for (auto& [path, container] : gameObjectContainerMap) container->Release();
}

// Loads the asset only when the container has none to give, which covers both a new path and an
// asset that has since expired. A reloaded asset goes into the same container. After a failed load
// the empty container stays until the next check removes it.
std::shared_ptr<engine::Asset> AssetTrackMgr::GetAsset(std::string_view path, const AssetType& type) {
  if (path.empty()) {
    logError("AssetTrackMgr GetAsset param path is null or empty!");
    return nullptr;
  }
  std::shared_ptr<engine::Asset> asset;
  AssetContainer* container;
  if (auto found = assetContainerMap.find(path); found != assetContainerMap.end()) {
    container = found->second.get();
    asset = container->GetObject();
  } else {
    auto made = assetPool_.Get();
    // Set before MarkObject, which starts the countdown from this value. A pooled container would
    // otherwise run on the default time.
    made->DisposeTime = CalcDisposeTime(path);
    container = made.get();
    assetContainerMap.emplace(std::string(path), std::move(made));
  }
  if (!asset) {
    asset = type.load ? type.load(path) : nullptr;
    if (asset) container->MarkObject(asset);
  }
  return asset;
}

// Giving an asset back does not drop it: MarkObject restarts the countdown, and the asset is let
// go after that. An asset with an unknown path is reported but still adopted into a new container.
void AssetTrackMgr::ReleaseAsset(std::string_view path, std::shared_ptr<engine::Asset> obj) {
  if (path.empty()) {
    logError("AssetTrackMgr ReleaseAsset param path is null or empty!");
    return;
  }
  if (!obj) {
    logError(fmt::format("AssetTrackMgr ReleaseAsset param Obj is null! {}", path));
    return;
  }
  if (auto found = assetContainerMap.find(path); found != assetContainerMap.end()) {
    found->second->MarkObject(std::move(obj));
    return;
  }
  logError(fmt::format("AssetTrackMgr ReleaseAsset param obj is not created by container pool! {}", path));
  auto made = assetPool_.Get();
  made->DisposeTime = CalcDisposeTime(path);
  made->MarkObject(std::move(obj));
  assetContainerMap.emplace(std::string(path), std::move(made));
}

engine::SceneObject* AssetTrackMgr::GetGameObject(std::string_view path, engine::Transform* parent) {
  if (path.empty()) {
    logError("AssetTrackMgr GetGameObject param path is null or empty!");
    return nullptr;
  }
  auto found = gameObjectContainerMap.find(path);
  if (found == gameObjectContainerMap.end()) {
    // The prefab is loaded before a container is taken from the pool, so a failed load leaves no
    // entry behind and the next request tries again.
    auto prefab = ::Foundation::AssetLoader::Load<engine::Template>(path);
    if (!prefab) {
      logError(fmt::format("AssetTrackMgr GetGameObject load prefab failed!The path is:{}", path));
      return nullptr;
    }
    auto made = gameObjectPool_.Get();
    made->Setup(this, std::string(path), std::move(prefab), CalcDisposeTime(path), CalcCapcitySize(path));
    found = gameObjectContainerMap.emplace(std::string(path), std::move(made)).first;
  }
  return found->second->GetObject(parent);
}

// Returns the object to the container of its path. Unlike an asset, an object with an unknown path
// is destroyed, as there is no container with a prefab to keep it in.
void AssetTrackMgr::ReleaseGameObject(std::string_view path, engine::SceneObject* obj) {
  if (path.empty()) {
    logError("AssetTrackMgr ReleaseGameObject param path is null or empty!");
    return;
  }
  if (!obj) {
    logError(fmt::format("AssetTrackMgr ReleaseGameObject param Obj is null! {}", path));
    return;
  }
  if (auto found = gameObjectContainerMap.find(path); found != gameObjectContainerMap.end()) {
    found->second->ReturnObject(obj);
    return;
  }
  logError(
      fmt::format("AssetTrackMgr ReleaseGameObject param obj is not created by container pool! {}", path));
  engine::Object::destroy(obj);
}

// Hands the object to its container to be discarded instead of returned. Null is tolerated for an
// unknown path, where there is nothing to destroy.
void AssetTrackMgr::DiscardGameObject(std::string_view path, engine::SceneObject* obj) {
  if (auto found = gameObjectContainerMap.find(path); found != gameObjectContainerMap.end()) {
    found->second->Discard(obj);
    return;
  }
  logError(
      fmt::format("AssetTrackMgr gameobject is not created by container pool,just destory it! {}", path));
  if (obj) engine::Object::destroy(obj);
}

// Works in two passes, because erasing an entry while looping over the map would invalidate the
// loop. The first pass ages each container and copies the expired paths, and the second removes
// them.
template <class C, class Pool>
void AssetTrackMgr::CheckMap(PathMap<C>& map, Pool& pool, float dt) {
  removeKeyList.clear();
  for (auto& [path, container] : map) {
    if (!container->IsAlive(dt)) removeKeyList.push_back(path);
  }
  for (const std::string& path : removeKeyList) {
    auto found = map.find(path);
    // Looked up again because disposing an earlier container may have changed the map.
    if (found == map.end()) continue;
    // The container leaves the map before it goes to the pool, whose callback disposes it, so a
    // lookup during that step cannot find it half cleared.
    std::shared_ptr<C> container = std::move(found->second);
    map.erase(found);
    pool.Release(std::move(container));
  }
}

// dt is the time in seconds since the previous check, as the containers subtract it from their
// countdowns.
void AssetTrackMgr::CheckContainers(float dt) {
  CheckMap(assetContainerMap, assetPool_, dt);
  CheckMap(gameObjectContainerMap, gameObjectPool_, dt);
}

// The pointer is not owning. Once a check has moved the container to the pool it may be reused for
// a different path, so it should not be kept across checks.
GameObjectContainer* AssetTrackMgr::FindGameObjectContainer(std::string_view path) const {
  auto found = gameObjectContainerMap.find(path);
  return found == gameObjectContainerMap.end() ? nullptr : found->second.get();
}

AssetContainer* AssetTrackMgr::FindAssetContainer(std::string_view path) const {
  auto found = assetContainerMap.find(path);
  return found == assetContainerMap.end() ? nullptr : found->second.get();
}

}  // namespace PelkFramework::Foundation
