/*
 * Tracks the first-run guide through the player's own list of step records and passes the showing
 * on to the registered guide page. A step normally enters through PlayGuideByType, which adds an
 * unfinished record and then shows the step; OverGuide later marks that record finished.
 * GetCurGuideType reads the same list backwards to decide where the player resumes. Without a
 * player nothing is recorded, and without a guide page nothing is shown.
 */
#include "mainpage/shared/GameGuideCtrl.h"

#include <memory>

#include "data/player/PlayerMgr.h"
#include "data/tables/GuideMgr.h"
#include "mainpage/shared/MainPageGuideSteps.h"

namespace {

// The pointer leads to the live list inside the player record, so changes made through it are
// changes to the player's data.
SharedList<GuidePlayer>* Records() {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return nullptr;
  return &players->player().hadGuideIds;
}

// False as well when the table is missing, in which case GetCurGuideType passes over all records
// and answers 101.
bool InTable(GuideType type) {
  const GuideMgr* table = GuideMgr::Instance();
  if (!table) return false;
  for (const auto& row : table->GuideConfigs())
    if (row && row->id == static_cast<int>(type)) return true;
  return false;
}

}  // namespace

// The list keeps ownership of the returned record; the pointer must not outlive its entry.
GuidePlayer* GameGuideCtrl::FirstRecord(GuideType type) const {
  if (auto* records = Records())
    for (const auto& record : *records)
      if (record && record->guideType == type) return record.get();
  return nullptr;
}

void GameGuideCtrl::PlayGuideByType(GuideType type, std::function<void()> callback, bool /*isNeedGuide*/) {
  // The lookup keeps a replayed step from getting a second record, and a step already finished
  // stays finished. The record is added even when no page is open to show the step.
  if (auto* records = Records(); records && !FirstRecord(type))
    records->push_back(std::make_shared<GuidePlayer>(GuidePlayer{type, false}));
  PlayGuide(type, std::move(callback));
}

void GameGuideCtrl::PlayGuide(GuideType type, std::function<void()> callback) {
  MainPageGuideSteps* page = _mainPageGuide;
  if (!page) return;
  // The callback reaches the page for step 101 alone; for the other steps it is dropped without
  // being called.
  switch (type) {
    case GuideType::ClickMap_101:
      return page->PlayGuideClickMap_101(std::move(callback));
    case GuideType::ClickKill_102:
      return page->PlayGuideClickKill_102();
    case GuideType::UnlockBattery_103:
      return page->PlayGuideUnlockBattery_103();
    case GuideType::OpenPopup_201:
      return page->PlayGuideOpenPopup_201();
    case GuideType::OpenBatteryPanel_202:
      return page->PlayGuideOpenBatteryPanel_202();
    case GuideType::UpBattery_203:
      return page->PlayGuideUpBattery_203();
    case GuideType::PopupUnlickBattery_204:
      return page->PlayGuidePopupUnlickBattery_204();
    case GuideType::UpPower_205:
      return page->PlayGuideUpPower_205();
    case GuideType::OpenAllUI_301:
      return page->PlayGuideOpenAllUI_301();
    case GuideType::UseBoomProp_302:
      return page->PlayGuideUseBoomProp_302();
    default:
      return;
  }
}

// This and the direct methods below show a step without touching the records, so a step started
// this way has no record for OverGuide to find unless one was added elsewhere.
void GameGuideCtrl::PlayGuideClickMap_101(std::function<void()> callback) {
  if (_mainPageGuide) _mainPageGuide->PlayGuideClickMap_101(std::move(callback));
}
void GameGuideCtrl::PlayGuideClickKill_102() {
  if (_mainPageGuide) _mainPageGuide->PlayGuideClickKill_102();
}
void GameGuideCtrl::PlayGuideUnlockBattery_103() {
  if (_mainPageGuide) _mainPageGuide->PlayGuideUnlockBattery_103();
}
void GameGuideCtrl::PlayGuideOpenPopup_201() {
  if (_mainPageGuide) _mainPageGuide->PlayGuideOpenPopup_201();
}
void GameGuideCtrl::PlayGuideOpenBatteryPanel_202() {
  if (_mainPageGuide) _mainPageGuide->PlayGuideOpenBatteryPanel_202();
}
void GameGuideCtrl::PlayGuideUpBattery_203() {
  if (_mainPageGuide) _mainPageGuide->PlayGuideUpBattery_203();
}
void GameGuideCtrl::PlayGuidePopupUnlickBattery_204() {
  if (_mainPageGuide) _mainPageGuide->PlayGuidePopupUnlickBattery_204();
}
void GameGuideCtrl::PlayGuideUpPower_205() {
  if (_mainPageGuide) _mainPageGuide->PlayGuideUpPower_205();
}
void GameGuideCtrl::PlayGuideOpenAllUI_301() {
  if (_mainPageGuide) _mainPageGuide->PlayGuideOpenAllUI_301();
}
void GameGuideCtrl::PlayGuideUseBoomProp_302() {
  if (_mainPageGuide) _mainPageGuide->PlayGuideUseBoomProp_302();
}

bool GameGuideCtrl::CheckComplete(GuideType type) const {
  const GuidePlayer* record = FirstRecord(type);
  return record && record->isComplete;
}

GuideType GameGuideCtrl::GetNextGuideType(GuideType type) const {
  const GuideMgr* table = GuideMgr::Instance();
  const int next = table ? table->GetNextGuideId(static_cast<int>(type)) : -1;
  return next < 0 ? GuideType::None : static_cast<GuideType>(next);
}

GuideType GameGuideCtrl::GetCurGuideType() const {
  const auto* records = Records();
  if (!records) return GuideType::ClickMap_101;
  // With 101 finished and 102 unfinished the answer is 102. Once 102 is finished too, it is the
  // table's next step, or None if 102 is the last row.
  for (auto it = records->rbegin(); it != records->rend(); ++it) {
    const auto& record = *it;
    if (!record || !InTable(record->guideType)) continue;
    return record->isComplete ? GetNextGuideType(record->guideType) : record->guideType;
  }
  return GuideType::ClickMap_101;
}

void GameGuideCtrl::OverGuide(GuideType type) {
  if (GuidePlayer* record = FirstRecord(type)) {
    record->isComplete = true;
    return;
  }
  // The finished record goes to the end of the list, so GetCurGuideType then continues from this
  // step's successor.
  const bool mayFinishUnstarted = type == GuideType::UseBoomProp_302 ||
                                  type == GuideType::OpenBatteryPanel_202 || type == GuideType::OpenPopup_201;
  if (auto* records = Records(); records && mayFinishUnstarted)
    records->push_back(std::make_shared<GuidePlayer>(GuidePlayer{type, true}));
}
