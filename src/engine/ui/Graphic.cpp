/*
 * Gives a graphic its default quad, builds its mesh through the object's effects and requests a
 * layout rebuild when it is enabled or disabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Guard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
const char graphicKind = 0;
}

const void* Graphic::uniqueKind() const {
  return &graphicKind;
}

Canvas* Graphic::canvas() const {
  return Canvas::nearest(&transform());
}

int Graphic::depth() const {
  UiSystem* ui = UiSystem::current();
  // Without a UI system nothing is drawn, hence -1.
  return ui ? ui->depthOf(*this) : -1;
}

void Graphic::onEnable() {
  markLayoutDirty();
}

void Graphic::onDisable() {
  markLayoutDirty();
}

void Graphic::markLayoutDirty() {
  // Needs a RectTransform and an active object; otherwise the request is dropped.
  if (sceneObject().rectTransform() && sceneObject().activeInHierarchy())
    LayoutRebuilder::markLayoutForRebuild(rectTransform());
}

void Graphic::populateMesh(MeshBuilder& mesh) const {
  Rect r = rectTransform().rect();
  mesh.addQuad(r.min(), r.max(), color_);
}

void Graphic::buildMesh(MeshBuilder& mesh) {
  // Lets the caller reuse a builder without keeping old vertices.
  mesh.clear();
  populateMesh(mesh);
  // Effects chain: each one works on the vertices the previous one left, so their component order
  // changes the result.
  for (MeshEffect* effect : getComponents<MeshEffect>()) {
    if (!effect->isActiveAndEnabled()) continue;
    guarded(effect, "modifyMesh", [&] { effect->modifyMesh(mesh); });
  }
}

void Graphic::Bind(Binder<Graphic>& b) {
  b.field("color", &Graphic::color_)
      .field("raycastTarget", &Graphic::raycastTarget_)
      .field("material", &Graphic::material_);
}

}  // namespace engine
