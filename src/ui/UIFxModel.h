#pragma once
// The base of pooled UI effects: the UI effect facade takes an instance from the object-template pool and
// hands it its arguments by position; the effect places itself, plays and returns its own object to the
// pool. Arguments of the wrong type are a caller's error (std::bad_any_cast).
#include <any>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace PelkFramework {

class UIFxModel : public engine::Behaviour {
 public:
  virtual void Init(const std::vector<std::any>& args) = 0;

 protected:
  // Back to the object-template pool; a second return is ignored there.
  void ReturnToPool();
  // A parent argument: a transform handle, a rect transform handle, or nothing.
  static engine::Transform* ParentArg(const std::any& arg);
};

}  // namespace PelkFramework
