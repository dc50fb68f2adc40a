#pragma once
// What every renderer carries: sort keys, the material and per-renderer values. Drawn by the renderer layer.
#include <memory>
#include <string>

#include "engine/asset/Material.h"
#include "engine/asset/MaterialValues.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/template/Binder.h"

namespace engine {

class RendererBase : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

  // The shared material; writes through it reach every renderer that shares it.
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void setSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy, made from the shared material on first use.
  Material& material();
  bool hasOwnMaterial() const { return ownsMaterial_; }

  void setPropertyBlock(const PropertyBlock& block) { block_ = block; }
  void getPropertyBlock(PropertyBlock& out) const { out = block_; }
  const PropertyBlock& propertyBlock() const { return block_; }

  // World-space bounds; a point at the object's position unless the renderer knows its extent.
  virtual Bounds bounds() const;

  static void Bind(Binder<RendererBase>& b);

 protected:
  RendererBase() = default;

 private:
  bool enabled_ = true;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  std::shared_ptr<Material> sharedMaterial_;
  bool ownsMaterial_ = false;
  PropertyBlock block_;
};

}  // namespace engine
