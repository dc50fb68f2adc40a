#pragma once
// Draws a mesh (data only until the renderer layer).
#include "engine/render/RendererBase.h"

namespace engine {

class MeshRenderer : public RendererBase {};

}  // namespace engine
