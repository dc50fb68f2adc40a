/*
 * Places a canvas within its chain of parent canvases and registers it with the UiSystem, if there
 * is one, while enabled. The upward searches rest on nearest, and nothing is cached, so each query
 * reflects the hierarchy as it stands. Scale and event camera come from the root, so a nested
 * canvas's own values for these are ignored.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/ComponentCast.h"

namespace engine {

namespace {
const char canvasKind = 0;
}

const void* Canvas::uniqueKind() const {
  return &canvasKind;
}

void Canvas::setRenderMode(RenderMode mode) {
  renderMode_ = mode;
}

void Canvas::setWorldCamera(Camera* camera) {
  worldCamera_ = Handle<Camera>(camera);
}

void Canvas::setOverrideSorting(bool on) {
  if (overrideSorting_ == on) return;
  overrideSorting_ = on;
  if (UiSystem* ui = UiSystem::current()) ui->invalidate();
}

Canvas* Canvas::nearest(const Transform* t) {
  for (; t; t = t->parent()) {
    const SceneObject& o = t->sceneObject();
    // Only the object's own flag counts here. An inactive object is skipped and the climb goes on,
    // so a canvas above it can still be found.
    if (!o.activeSelf()) continue;
    for (int i = 1; i < o.componentCount(); ++i) {
      Canvas* c = componentCast<Canvas>(o.componentAt(i));
      if (c && c->enabled()) return c;
    }
  }
  return nullptr;
}

Canvas* Canvas::parentCanvas() const {
  return nearest(transform().parent());
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* at = this;
  while (Canvas* up = at->parentCanvas()) at = up;
  return const_cast<Canvas*>(at);
}

float Canvas::scaleFactor() const {
  return rootCanvas()->scaleFactor_;
}

const Canvas* Canvas::sortingCanvas() const {
  const Canvas* at = this;
  // Stops at the first override, this canvas included; without one it ends at the root, whose
  // order then applies.
  while (!at->overrideSorting_) {
    Canvas* up = at->parentCanvas();
    if (!up) break;
    at = up;
  }
  return at;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode_) {
    case RenderMode::Overlay:
      return nullptr;
    case RenderMode::Camera:
      return root->worldCamera_.get();
    case RenderMode::World:
      // A world canvas without a camera of its own falls back to the main camera, while camera
      // mode returns null in that case.
      return root->worldCamera_ ? root->worldCamera_.get() : Camera::main();
  }
  return nullptr;
}

void Canvas::onEnable() {
  if (UiSystem* ui = UiSystem::current()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (UiSystem* ui = UiSystem::current()) ui->removeCanvas(*this);
}

void Canvas::Bind(Binder<Canvas>& b) {
  b.field("renderMode", &Canvas::renderMode_)
      .field("worldCamera", &Canvas::worldCamera_)
      .field("planeDistance", &Canvas::planeDistance_)
      .field("overrideSorting", &Canvas::overrideSorting_)
      .field("sortingOrder", &Canvas::sortingOrder_)
      .field("sortingLayerName", &Canvas::sortingLayerName_);
}

}  // namespace engine
