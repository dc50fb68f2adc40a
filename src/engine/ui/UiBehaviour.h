#pragma once
// The base of the canvas UI's components: each lives on a rect transform, which adding it turns on.
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class UiBehaviour : public Behaviour {
 public:
  RectTransform& rectTransform() const { return *sceneObject().rectTransform(); }

 protected:
  UiBehaviour() = default;
  bool needsRectTransform() const override { return true; }
};

}  // namespace engine
