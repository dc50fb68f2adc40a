/*
 * A stateless interface through which callers obtain scene objects and assets by path and hand
 * them back under a path, with capacity and dispose interval set per group.
 */
#pragma once
// What framework code asks of the asset tracker.
#include <memory>
#include <string_view>

#include "engine/asset/Asset.h"
#include "engine/scene/SceneObject.h"
#include "extras/AssetType.h"

namespace PelkFramework::Foundation {

class IAssetTrackMgr {
 public:
  // Virtual, so destroying an implementation through this interface runs its own destructor.
  virtual ~IAssetTrackMgr() = default;
  virtual void SetCapcitySize(std::string_view group, int capcity) = 0;
  virtual void SetDisposeInterval(std::string_view group, int seconds) = 0;
  virtual void Release() = 0;
  virtual engine::SceneObject* GetGameObject(std::string_view path, engine::Transform* parent) = 0;
  virtual void ReleaseGameObject(std::string_view path, engine::SceneObject* obj) = 0;
  virtual void DiscardGameObject(std::string_view path, engine::SceneObject* obj) = 0;
  // Assets travel as shared pointers, scene objects as raw ones.
  virtual std::shared_ptr<engine::Asset> GetAsset(std::string_view path, const AssetType& type) = 0;
  virtual void ReleaseAsset(std::string_view path, std::shared_ptr<engine::Asset> obj) = 0;
};

}  // namespace PelkFramework::Foundation
