#pragma once
// The base of pooled battle effects: the effect controller takes one from the object-template pool and
// calls Initial (place, scale, sound) or Init (arguments by position); the effect returns itself.
#include <any>
#include <vector>

#include "core/BaseEventArgs.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class FxModel : public engine::Behaviour {
 public:
  virtual void Init(const std::vector<std::any>& objs) { (void)objs; }
  virtual void Initial(engine::Vector3 pos, float fxScale, bool playSound) {
    (void)pos, (void)fxScale, (void)playSound;
  }

 protected:
  // Back to the object-template pool; a second return is ignored there.
  void ReturnPool();
  // World effects leave with the map: the end of a level and every mode switch return them.
  void ListenForMapEnd();
  void StopListeningForMapEnd();

 private:
  void OnMapEnd(BaseEventArgs& args);
};
