/*
 * Flattens the active scene tree into lists of canvases, groups, clips and graphics that point to
 * each other by index. A rebuild visits parents before children and siblings in order, which is
 * also the order in which depths are handed out. The new stamp written into each graphic tells
 * current depths from those of earlier walks.
 */
#include "engine/ui/detail/CanvasWalk.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/detail/ComponentCast.h"

namespace engine {

bool CanvasWalk::refresh(uint64_t version) {
  if (version == version_) return false;
  version_ = version;
  ++stamp_;
  canvases.clear();
  groups.clear();
  clips.clear();
  graphics.clear();
  if (SceneTree* scene = SceneTree::current()) {
    for (Transform* root : scene->roots()) visit(*root, -1, -1, -1);
  }
  return true;
}

// The three indexes name the nearest enclosing nodes, with -1 for none. They are passed by value,
// so a group or clip found here applies to this object and its descendants but not to its
// siblings.
void CanvasWalk::visit(Transform& t, int canvas, int group, int clip) {
  SceneObject& o = t.sceneObject();
  // An inactive object hides its whole subtree, so the walk stops here.
  if (!o.activeSelf()) return;
  Graphic* graphic = nullptr;
  Canvas* ownCanvas = nullptr;
  UiRaycaster* raycaster = nullptr;
  for (int i = 1; i < o.componentCount(); ++i) {
    auto* ui = componentCast<UiBehaviour>(o.componentAt(i));
    if (!ui || !ui->enabled()) continue;
    if (auto* c = componentCast<Canvas>(ui)) {
      ownCanvas = c;
    } else if (auto* g = componentCast<Graphic>(ui)) {
      graphic = g;
    } else if (auto* cg = componentCast<CanvasGroup>(ui)) {
      groups.push_back({cg, group});
      group = static_cast<int>(groups.size()) - 1;
    } else if (auto* r = componentCast<UiRaycaster>(ui)) {
      raycaster = r;
    } else if (componentCast<Mask>(ui) || componentCast<RectClip>(ui)) {
      clips.push_back({&ui->rectTransform(), clip});
      clip = static_cast<int>(clips.size()) - 1;
    }
  }
  // Nodes are added after the component loop so that the order of components on the object does
  // not matter: the raycaster is known by now, and a mask here also clips the object's own
  // graphic.
  if (ownCanvas) {
    int self = static_cast<int>(canvases.size());
    int sorting = canvas < 0 || ownCanvas->overrideSorting() ? self : canvases[canvas].sorting;
    canvases.push_back({ownCanvas, sorting, raycaster, 0, 0, Ray{}});
    canvas = self;
  }
  if (graphic && canvas >= 0) {
    // A nested canvas without its own sorting draws from the outer counter. If the root has used 0
    // and 1, the nested graphic gets 2 and the root's next one 3.
    graphic->depth_ = canvases[canvases[canvas].sorting].nextDepth++;
    graphic->depthStamp_ = stamp_;
    graphics.push_back({graphic, canvas, group, clip});
  }
  const auto& children = t.children();
  for (size_t i = 0; i < children.size(); ++i) visit(*children[i], canvas, group, clip);
}

}  // namespace engine
