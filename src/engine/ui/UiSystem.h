#pragma once
// The canvas UI of one engine: root canvas placement, the draw and hit walk, raycasts, the event systems
// and the layout queue. The engine calls it in phase 1 (placement, then pointer delivery) and phase 11
// (placement, then layout).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class LayoutQueue;
class SceneObject;
class Transform;

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The running engine's UI; null without an engine.
  static UiSystem* current();

  void inputPhase();
  void canvasPhase();
  // Sizes and poses every enabled root canvas that is not in world mode from the screen.
  void placeRootCanvases();

  // Every graphic under the screen point that an enabled raycaster can hit, top first.
  void raycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
  // The draw index of a graphic inside its sorting canvas; -1 when it is not drawn.
  int depthOf(const Graphic& graphic);
  // A canvas setting that changes draw order (sorting override) was written.
  void invalidate() { ++ownVersion_; }

  LayoutQueue& layout() { return *layout_; }
  // The scene reports a parent whose children changed; its layout is marked.
  void childrenChanged(Transform& parent);

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  void addEventSystem(EventSystem& system);
  void removeEventSystem(EventSystem& system);
  // The first enabled event system, in enable order.
  EventSystem* eventSystem() const;

  // What the latest press of a pointer met, kept after its release (the harness reports it).
  struct PointerTrace {
    int pointerId = 0;
    int64_t pressFrame = -1;
    Handle<SceneObject> hit;      // the top graphic under the press
    Handle<SceneObject> handler;  // took the down, or the click when nothing took the down
    Handle<SceneObject> clicked;  // got the click at the release
    std::string hitPath, handlerPath, clickedPath;
  };
  PointerTrace& trace(int pointerId);
  const PointerTrace* findTrace(int pointerId) const;

  // A sorting layer's value: its index in the asset "SortingLayers" (a JSON array of names), read once;
  // without that file "Default" is the only layer. Unknown names are 0.
  int sortingLayerValue(std::string_view name);

 private:
  uint64_t version() const;
  void placeRootCanvas(Canvas& canvas);
  void testGraphics(Vector2 screenPoint, std::vector<RaycastResult>& results);

  CanvasWalk walk_;
  uint64_t ownVersion_ = 0;
  uint64_t rayStamp_ = 0;
  std::vector<Handle<Canvas>> canvases_;
  std::vector<Handle<Canvas>> placing_;
  std::vector<Handle<EventSystem>> eventSystems_;
  std::unique_ptr<LayoutQueue> layout_;
  std::vector<PointerTrace> traces_;
  std::vector<std::string> sortingLayers_;
  bool sortingLayersRead_ = false;
};

// "Root/child/..." from the object's scene root.
std::string scenePath(const SceneObject& object);

}  // namespace engine
