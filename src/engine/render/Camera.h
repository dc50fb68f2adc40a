#pragma once
// A camera looking along its local +z. Screen points are pixels from the bottom-left; their z is the
// distance along the view direction.
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/asset/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  // The first enabled camera on an active object tagged "MainCamera"; null when none.
  static Camera* main();

  bool orthographic = true;
  float orthographicSize = 5.f;
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  float depth = 0.f;
  int cullingMask = -1;
  // Per layer, how far from the camera a world drawable on it is still drawn; 0 gives the layer no limit
  // of its own (it reaches the far clip plane, where the 2D world pass does not cut).
  std::array<float, 32> layerCullDistances{};
  // Those distances from the camera's position (true) or along its view direction (false).
  bool layerCullSpherical = false;
  Color backgroundColor = Color(0.19215687f, 0.3019608f, 0.4745098f, 0.f);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Rect rect = Rect(0.f, 0.f, 1.f, 1.f);  // viewport
  std::shared_ptr<Texture2D> targetTexture;

  // The viewport in pixels of the screen (or of the target texture).
  Rect pixelRect() const;
  float aspect() const;

  Vector3 worldToScreenPoint(Vector3 world) const;
  Vector3 screenToWorldPoint(Vector3 screen) const;
  Vector3 worldToViewportPoint(Vector3 world) const;
  Vector3 viewportToWorldPoint(Vector3 viewport) const;
  Vector3 screenToViewportPoint(Vector3 screen) const;
  Vector3 viewportToScreenPoint(Vector3 viewport) const;
  Ray screenPointToRay(Vector3 screen) const;
  // Counted only until the renderer layer draws; the post-render listeners run after each render.
  void render();
  int renderCount() const { return renders_; }
  // Called after every render of this camera (the framework's post-render hook); returns the id.
  int addPostRenderListener(std::function<void()> listener);
  void removePostRenderListener(int id);

  static void Bind(Binder<Camera>& b);

 protected:
  const void* uniqueKind() const override;

 private:
  // Half extents of the view at distance z along the view direction.
  float halfHeightAt(float z) const;
  int renders_ = 0;
  std::vector<std::pair<int, std::function<void()>>> postRender_;
  int nextListenerId_ = 1;
};

}  // namespace engine

namespace engine {
template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::pair<CameraClearFlags, std::string_view> entries[] = {
      {CameraClearFlags::Skybox, "Skybox"},
      {CameraClearFlags::SolidColor, "SolidColor"},
      {CameraClearFlags::Depth, "Depth"},
      {CameraClearFlags::Nothing, "Nothing"}};
};
}  // namespace engine
