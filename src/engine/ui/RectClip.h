#pragma once
// Clips its subtree to its rect without a graphic of its own, for drawing and for hits.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectClip : public UiBehaviour {};

}  // namespace engine
