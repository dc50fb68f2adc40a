#pragma once
// A skeleton as quads: each slot in draw order shows the region of its attachment, or its sprite override
// placed where that region sits, tinted by the skeleton's colour, the slot's and the caller's.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawItem.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

std::vector<render::Quad> skeletonQuads(const Skeleton& skeleton, const Matrix4x4& world, Color tint);

}  // namespace engine
