#pragma once
// The first-run guide's progress: which steps were started and finished (the player's `hadGuideIds`, in
// the order they were added), which step is current, and starting a step on the guide page, which does all
// the showing. Nothing here saves: the records go out with the player record at its usual save points.
#include <functional>

#include "core/MonoSingleton.h"
#include "data/tables/GameEnums.h"

class MainPageGuideSteps;
struct GuidePlayer;

class GameGuideCtrl : public Foundation::MonoSingleton<GameGuideCtrl> {
 public:
  void Init() {}

  // The guide page while it is open (it registers itself), else null.
  MainPageGuideSteps* MainPageGuide() const { return _mainPageGuide; }
  void SetMainPageGuide(MainPageGuideSteps* page) { _mainPageGuide = page; }

  // Records the step as started when it has no record yet, then shows it.
  void PlayGuideByType(GuideType type, std::function<void()> callback = {}, bool isNeedGuide = true);
  // Shows the step on the guide page; nothing without a page or for a value that is no step.
  void PlayGuide(GuideType type, std::function<void()> callback = {});

  void PlayGuideClickMap_101(std::function<void()> callback);
  void PlayGuideClickKill_102();
  void PlayGuideUnlockBattery_103();
  void PlayGuideOpenPopup_201();
  void PlayGuideOpenBatteryPanel_202();
  void PlayGuideUpBattery_203();
  void PlayGuidePopupUnlickBattery_204();
  void PlayGuideUpPower_205();
  void PlayGuideOpenAllUI_301();
  void PlayGuideUseBoomProp_302();

  // True when the first record of the step is finished; false without a record.
  bool CheckComplete(GuideType type) const;
  // The step of the guide table's row after the first row of type; None when type is not in the table or
  // is its last row.
  GuideType GetNextGuideType(GuideType type) const;
  // 101 for a new player; else, for the last record of a step the table knows, its successor when it is
  // finished and its own step when not. Records of steps the table does not know (an edited save) are
  // passed over, so they cannot strand the player.
  GuideType GetCurGuideType() const;
  // Finishes the step's first record. Only 201, 202 and 302 may be finished without having been started:
  // they get a finished record; any other step without a record stays as it is.
  void OverGuide(GuideType type);

 private:
  GuidePlayer* FirstRecord(GuideType type) const;
  MainPageGuideSteps* _mainPageGuide = nullptr;
};
