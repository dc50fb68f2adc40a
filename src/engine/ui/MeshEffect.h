#pragma once
// Rewrites the vertex stream of the graphic on its object each time that graphic's mesh is built
// (Graphic::buildMesh), enabled effects in component order.
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class MeshEffect : public UiBehaviour {
 public:
  virtual void modifyMesh(MeshBuilder& /*mesh*/) {}
};

}  // namespace engine
