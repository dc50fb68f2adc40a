#pragma once
// The pointer at the map in the guide: it drops by a random amount, pulses ten times, and leaves at once
// when the map is tapped.
#include "ui/UIFXPointerModel.h"

class UIFXClickMapModel : public UIFXPointerModel {
 public:
  UIFXClickMapModel() : UIFXPointerModel({EnumEventType::Event_Guide_ClickMap, 200, 10, true}) {}
};
