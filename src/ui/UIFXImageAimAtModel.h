#pragma once
// A pointer that pulses eight times at its target, then leaves.
#include "ui/UIFXPointerModel.h"

class UIFXImageAimAtModel : public UIFXPointerModel {
 public:
  UIFXImageAimAtModel() : UIFXPointerModel({EnumEventType::None, 0, 8, true}) {}
};
