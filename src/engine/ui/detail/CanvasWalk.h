#pragma once
// The canvases, groups, clips and graphics of the scene in draw order, rebuilt only when the scene's
// structure changed. Raycasts and depths read it; its pointers are valid until the next rebuild, since
// every flush bumps the structure version.
#include <cstdint>
#include <vector>

#include "engine/math/Ray.h"

namespace engine {

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;
class Transform;
class UiRaycaster;

class CanvasWalk {
 public:
  struct CanvasNode {
    Canvas* canvas;
    int sorting;  // node of the canvas whose order governs this one
    UiRaycaster* raycaster;
    int nextDepth = 0;
    // Per raycast: the camera of the root and the ray through the point.
    uint64_t rayStamp = 0;
    Ray ray;
  };
  struct GroupNode {
    CanvasGroup* group;
    int parent;
  };
  struct ClipNode {
    RectTransform* rect;
    int parent;
    uint64_t stamp = 0;  // the raycast that tested it
    bool inside = false;
  };
  struct GraphicNode {
    Graphic* graphic;
    int canvas;
    int group;
    int clip;
  };

  // True when it rebuilt.
  bool refresh(uint64_t version);
  uint64_t stamp() const { return stamp_; }

  std::vector<CanvasNode> canvases;
  std::vector<GroupNode> groups;
  std::vector<ClipNode> clips;
  std::vector<GraphicNode> graphics;

 private:
  void visit(Transform& t, int canvas, int group, int clip);

  uint64_t version_ = 0;
  uint64_t stamp_ = 0;
};

}  // namespace engine
