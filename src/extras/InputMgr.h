#pragma once
// Quits at once, without a confirmation, on any frame in which the back key is held.
#include "engine/scene/Behaviour.h"

namespace PelkFramework {

class InputMgr : public engine::Behaviour {
 public:
  void ConfirmQuit();

 protected:
  void update() override;
};

}  // namespace PelkFramework
