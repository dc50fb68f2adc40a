#pragma once
// The root of a drawn and touchable UI tree. A root canvas is placed by the engine (phases 1 and 11):
// its rect is the screen divided by the scale factor, centred; a nested canvas with overrideSorting
// governs the order of its subtree.
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/template/Binder.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

enum class RenderMode : int { Overlay = 0, Camera = 1, World = 2 };

class Canvas : public UiBehaviour {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void setRenderMode(RenderMode mode);
  Camera* worldCamera() const { return worldCamera_.get(); }
  void setWorldCamera(Camera* camera);
  float planeDistance() const { return planeDistance_; }
  void setPlaneDistance(float distance) { planeDistance_ = distance; }
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool on);
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

  // The nearest enabled canvas above this one on an active object; null for a root canvas.
  Canvas* parentCanvas() const;
  // The nearest enabled canvas on an active object from t upward (t's own included).
  static Canvas* nearest(const Transform* t);
  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  // The topmost canvas of the chain (this one when it is a root).
  Canvas* rootCanvas() const;
  // The root's placement scale: screen pixels per canvas unit (1 until placed).
  float scaleFactor() const;
  // The canvas whose order and layer this canvas's graphics take: the nearest override or the root.
  const Canvas* sortingCanvas() const;
  // Through this camera screen points reach the canvas; null means pixel space.
  Camera* eventCamera() const;

  static void Bind(Binder<Canvas>& b);

 protected:
  const void* uniqueKind() const override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class UiSystem;
  RenderMode renderMode_ = RenderMode::Overlay;
  Handle<Camera> worldCamera_;
  float planeDistance_ = 100.f;
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  float scaleFactor_ = 1.f;
};

template <>
struct EnumNames<RenderMode> {
  static constexpr std::pair<RenderMode, std::string_view> entries[] = {
      {RenderMode::Overlay, "Overlay"}, {RenderMode::Camera, "Camera"}, {RenderMode::World, "World"}};
};

}  // namespace engine
