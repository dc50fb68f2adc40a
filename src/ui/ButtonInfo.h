#pragma once
// What a MyButton on the same object plays on a click and whether, and what, a press squeezes.
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/template/Binder.h"

class ButtonInfo : public engine::Behaviour {
 public:
  std::string clipName;
  bool isPlayAnim = true;
  engine::Handle<engine::Transform> animTrans;  // empty: the button's own object

  static void Bind(engine::Binder<ButtonInfo>& b) {
    b.field("clipName", &ButtonInfo::clipName)
        .field("isPlayAnim", &ButtonInfo::isPlayAnim)
        .field("animTrans", &ButtonInfo::animTrans);
  }
};
