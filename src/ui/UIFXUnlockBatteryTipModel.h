#pragma once
// The pointer at the cannon unlock in the guide: ten pulses, then its callback; it stays out of the pool
// at its end, and leaves at once when the unlock step goes on.
#include "ui/UIFXPointerModel.h"

class UIFXUnlockBatteryTipModel : public UIFXPointerModel {
 public:
  UIFXUnlockBatteryTipModel()
      : UIFXPointerModel({EnumEventType::Event_Guide_UnLockBattery204, 0, 10, false}) {}
};
