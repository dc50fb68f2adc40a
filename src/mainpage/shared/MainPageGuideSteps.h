#pragma once
// What the guide controller asks of the guide page: one method per step, each showing that step. The
// guide page implements it and registers itself with the controller while it is open, so the controller
// (shared by windows and pages) never names the page's type.
#include <functional>

class MainPageGuideSteps {
 public:
  virtual ~MainPageGuideSteps() = default;

  virtual void PlayGuideClickMap_101(std::function<void()> callback) = 0;
  virtual void PlayGuideClickKill_102() = 0;
  virtual void PlayGuideUnlockBattery_103() = 0;
  virtual void PlayGuideOpenPopup_201() = 0;
  virtual void PlayGuideOpenBatteryPanel_202() = 0;
  virtual void PlayGuideUpBattery_203() = 0;
  virtual void PlayGuidePopupUnlickBattery_204() = 0;
  virtual void PlayGuideUpPower_205() = 0;
  virtual void PlayGuideOpenAllUI_301() = 0;
  virtual void PlayGuideUseBoomProp_302() = 0;
};
