#pragma once
// A drawable in the world that is not a renderer component (a skeleton player): it names its own sorting
// layer and order and whether it draws.
#include <string>

#include "engine/render/DrawItem.h"

namespace engine::render {

class WorldDrawable : public Drawable {
 public:
  virtual bool drawsNow() const = 0;
  virtual std::string drawLayerName() const { return "Default"; }
  virtual int drawOrder() const = 0;
};

}  // namespace engine::render
