#pragma once
// Something a canvas draws and a raycaster can hit: one per object. It belongs to its nearest canvas.
#include <memory>

#include "engine/asset/Material.h"
#include "engine/math/Color.h"
#include "engine/render/DrawItem.h"
#include "engine/template/Binder.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas;

class Graphic : public UiBehaviour, public render::Drawable {
 public:
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  const std::shared_ptr<Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // The nearest enabled canvas on this object or above; null outside any canvas.
  Canvas* canvas() const;
  // The draw index inside its sorting canvas (pre-order over active objects); -1 when not drawn.
  int depth() const;

  // Whether a point of the rect (pivot-relative, already inside rect()) counts as a hit.
  virtual bool hitsLocalPoint(Vector2 /*local*/) const { return true; }

  // The vertices to draw: this graphic's own (populateMesh), then rewritten by every active and enabled
  // MeshEffect on the object, in component order.
  void buildMesh(MeshBuilder& mesh);

  // What it draws, in its rect's space; a graphic without a look of its own draws nothing.
  void collect(std::vector<render::DrawItem>& /*out*/, const render::ViewContext& /*view*/) const override {}

  static void Bind(Binder<Graphic>& b);

 protected:
  Graphic() = default;
  const void* uniqueKind() const override;
  void onEnable() override;
  void onDisable() override;
  // The graphic's own vertices, in its rect's space; by default one quad over the rect.
  virtual void populateMesh(MeshBuilder& mesh) const;
  // A change that alters the object's layout sizes (text, sprite).
  void markLayoutDirty();

 private:
  friend class UiSystem;
  friend class CanvasWalk;
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
  int depth_ = -1;
  uint64_t depthStamp_ = 0;
};

}  // namespace engine
