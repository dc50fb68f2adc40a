#pragma once
// Makes the graphics of the canvas on its object touchable (graphics of nested canvases need their own).
#include "engine/ui/UiBehaviour.h"

namespace engine {

class UiRaycaster : public UiBehaviour {
 protected:
  const void* uniqueKind() const override;
};

}  // namespace engine
