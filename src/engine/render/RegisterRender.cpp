/*
 * Adds each render component type to the registry under a name, together with the base it derives
 * from. RendererBase has no base given and serves as the base of the four renderers; Camera names
 * Behaviour instead.
 */
#include "engine/render/RegisterRender.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RendererBase.h"
#include "engine/render/SceneText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

void registerRenderComponents(ComponentRegistry& registry) {
  registry.add<RendererBase>("Renderer");
  registry.add<SpriteRenderer, RendererBase>("SpriteRenderer");
  registry.add<MeshRenderer, RendererBase>("MeshRenderer");
  registry.add<TrailRenderer, RendererBase>("TrailRenderer");
  registry.add<SceneText, RendererBase>("SceneText");
  registry.add<Camera, Behaviour>("Camera");
}

}  // namespace engine
