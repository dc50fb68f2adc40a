/*
 * Draws the build window from the player's and the vehicles' managers and turns its buttons into
 * changes there. InitWindow loads the vehicle under construction into _curConfig and sets
 * _indexAir, the list place in view. The arrows move only _indexAir, while pieces go to the
 * vehicle of _curConfig whatever place is in view. The piece that fills a vehicle completes it; if
 * the table has a next one, the income popup's callback unlocks that and runs InitWindow again.
 */
#include "windows/build/UIBuildWindow.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "data/player/PlayerMgr.h"
#include "data/tables/AirVehicleMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/template/Binder.h"
#include "engine/time/Time.h"
#include "platform/PlatformFactory.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/build/AirVehicleIncome.h"
#include "windows/build/UIBuildOfflineWindow.h"

namespace {

PlayerMgr& Players() {
  return *PlayerMgr::Instance();
}

AirVehicleMgr& Vehicles() {
  return *AirVehicleMgr::Instance();
}

void SetShown(engine::Component* c, bool shown) {
  if (c) c->sceneObject().setActive(shown);
}

void SetText(engine::Text* text, const std::string& shown) {
  if (text) text->setText(shown);
}

int UnlockedCount() {
  return static_cast<int>(Players().UnlockAirVehicleDic().size());
}

// The vehicle at that place in unlock order is complete; false past the unlocked ones.
bool CompleteAt(int position) {
  // Places count from 0, so with 3 vehicles unlocked the valid ones are 0 to 2.
  if (position < 0 || position >= UnlockedCount()) return false;
  auto it = Players().UnlockAirVehicleDic().begin();
  std::advance(it, position);
  return it->second && it->second->complete;
}

std::string OneDecimalPercent(double percent) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.1f%%", percent);
  return shown;
}

}  // namespace

void UIBuildWindow::awake() {
  UIPopup::awake();
  engine::Handle<UIBuildWindow> self(this);
  // Takes the event as a pointer so that one helper serves both the onClick members and
  // OnLongButtonClick(), whose result may be null.
  auto on = [self](engine::UiEvent<>* event, void (UIBuildWindow::*action)()) {
    if (!event) return;
    event->addListener([self, action] {
      if (UIBuildWindow* window = self.get()) (window->*action)();
    });
  };
  if (_homeBtn) on(&_homeBtn->onClick, &UIBuildWindow::OnHomeBtnClick);
  if (_leftBtn) on(&_leftBtn->onClick, &UIBuildWindow::OnLeftBtnClick);
  if (_rightBtn) on(&_rightBtn->onClick, &UIBuildWindow::OnRightBtnClick);
  if (_addpieceBtn) on(_addpieceBtn->OnLongButtonClick(), &UIBuildWindow::OnAddPiece);
  // However the window closes (the back key too), the battle goes on.
  OnClose.addListener([] { engine::Time::setTimeScale(1.f); });
}

void UIBuildWindow::InitWindow(const std::any& arg) {
  UIPopup::InitWindow(arg);
  // Stops scaled time until the OnClose listener sets it back to 1. The rerun after an unlock
  // passes here too.
  engine::Time::setTimeScale(0.f);
  const int id = Players().GetCurBuildAirId();
  _curConfig = Vehicles().GetConfigById(id);
  if (_curConfig) {
    SetText(_curIdText.get(), std::to_string(id));
    // With 8 vehicles in the table, id 7 shows "8" as the next one and id 8 shows "Max".
    SetText(_nextIdText.get(), id < Vehicles().MaxConfigCount() ? std::to_string(id + 1) : "Max");
    ShowIncome(id);
    RefreshProgress();
  }
  SetText(_pieceCountText.get(), std::to_string(Players().BuildPieceCount()));
  const int unlocked = UnlockedCount();
  // One row more than the unlocked vehicles, for the next locked one: 3 unlocked of 8 give 4 rows,
  // 8 of 8 give 8.
  const int rows = unlocked + (Vehicles().MaxConfigCount() > unlocked ? 1 : 0);
  // Ids count from 1 and list places from 0, so vehicle 4 opens at place 3.
  _indexAir = _curConfig ? _curConfig->id - 1 : 0;
  if (ScrollRectEx* list = _airScrollEx.get()) {
    list->viewCount = rows;
    list->UpdateContne(rows);
    list->SetToIndex(_indexAir, 0);
  }
  RefreshArrowsAndButton();
}

void UIBuildWindow::ShowIncome(int id) {
  // An unfinished vehicle earns nothing yet: while 4 is being built, the income comes from row 3.
  auto inForce = Vehicles().GetConfigById(Players().IsAirVehicleComplete(id) ? id : id - 1);
  const UnitConvertMgr& units = *UnitConvertMgr::Instance();
  SetText(_moneyText.get(), units.GetIntValue(AirVehicleIncome::CoinsPerHour(inForce), 0) + "/H");
  SetText(_diamondText.get(), units.GetFloatValue(AirVehicleIncome::DiamondsPerHour(inForce), 2) + "/H");
}

void UIBuildWindow::RefreshProgress() {
  // A piece count of 0 would divide by zero below.
  if (!_curConfig || _curConfig->pieceCount <= 0) return;
  // The cast keeps the fraction: 3 of 8 pieces give 37.5 for the text and 0.375 for the slider.
  const double percent = static_cast<double>(Players().GetAirVehicleFilledPieceCount(_curConfig->id)) /
                         _curConfig->pieceCount * 100.0;
  SetText(_processText.get(), OneDecimalPercent(percent));
  if (engine::Slider* slider = _processSlider.get()) slider->setValue(static_cast<float>(percent / 100.0));
}

void UIBuildWindow::RefreshArrowsAndButton() {
  const int unlocked = UnlockedCount();
  // The place equal to the unlocked count is the locked row, the last in the list.
  bool atEnd = _indexAir == unlocked;
  if (_indexAir == unlocked - 1) {
    const int building = Players().GetCurBuildAirId();
    // On the last unlocked place the right arrow also goes when the table has no further vehicle
    // or the current one is already complete. With 3 of 8 unlocked and the third unfinished, place
    // 2 keeps the arrow and place 3 loses it.
    atEnd = atEnd || Vehicles().MaxConfigCount() < building + 1 || Players().IsAirVehicleComplete(building);
  }
  SetShown(_addpieceBtn.get(), !CompleteAt(_indexAir));
  SetShown(_leftBtn.get(), _indexAir != 0);
  SetShown(_rightBtn.get(), !atEnd);
}

void UIBuildWindow::ShowIndex() {
  if (ScrollRectEx* list = _airScrollEx.get()) list->SetToIndex(_indexAir, 0);
  RefreshArrowsAndButton();
}

void UIBuildWindow::OnLeftBtnClick() {
  // No bound is tested here; RefreshArrowsAndButton keeps the range by hiding the left arrow at
  // place 0.
  _indexAir -= 1;
  ShowIndex();
}

void UIBuildWindow::OnRightBtnClick() {
  _indexAir += 1;
  ShowIndex();
}

void UIBuildWindow::OnHomeBtnClick() {
  // Set here too, so time runs again even when there is no controller to close the window.
  engine::Time::setTimeScale(1.f);
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIBuildWindow>();
}

void UIBuildWindow::OnAddPiece() {
  if (!_curConfig) return;
  const int id = _curConfig->id;
  // A complete vehicle takes nothing more: no piece, no second "build", no second popup.
  if (Players().IsAirVehicleComplete(id)) return;
  // With an empty stock nothing is spent, but the check below still runs, so a vehicle that is
  // already full gets completed.
  if (Players().BuildPieceCount() > 0) {
    Players().CutBuildPiece(1);
    Players().AddAirVehicleFilledPiece(id, 1);
  }
  RefreshProgress();
  SetText(_pieceCountText.get(), std::to_string(Players().BuildPieceCount()));
  if (Players().GetAirVehicleFilledPieceCount(id) < _curConfig->pieceCount) return;
  Players().CompleteAirVehicle(id);
  PlatformFactory::Instance()->TAEventPropertie("build",
                                                PlatformFactory::Properties{{"level", std::to_string(id)}});
  // The last vehicle has no successor to unlock, so no popup opens for it.
  if (Vehicles().MaxConfigCount() < id + 1) return;
  UIController* ui = UIController::Instance();
  auto* popup = ui ? ui->OpenPopup<UIBuildOfflineWindow>(UIPrefabPath::UI_BuildOfflineWindow) : nullptr;
  if (!popup) return;
  engine::Handle<UIBuildWindow> self(this);
  popup->InitData(id, [self, id] {
    // The unlock comes before InitWindow, which reads the current vehicle anew, and it happens
    // even if the window has gone by then.
    if (PlayerMgr* players = PlayerMgr::Instance()) players->UnlockAirVehicle(id + 1);
    if (UIBuildWindow* window = self.get()) window->InitWindow({});
  });
}

void UIBuildWindow::Bind(engine::Binder<UIBuildWindow>& b) {
  b.field("_homeBtn", &UIBuildWindow::_homeBtn)
      .field("_curIdText", &UIBuildWindow::_curIdText)
      .field("_nextIdText", &UIBuildWindow::_nextIdText)
      .field("_processText", &UIBuildWindow::_processText)
      .field("_processSlider", &UIBuildWindow::_processSlider)
      .field("_diamondText", &UIBuildWindow::_diamondText)
      .field("_moneyText", &UIBuildWindow::_moneyText)
      .field("_leftBtn", &UIBuildWindow::_leftBtn)
      .field("_rightBtn", &UIBuildWindow::_rightBtn)
      .field("_pieceCountText", &UIBuildWindow::_pieceCountText)
      .field("_airScrollEx", &UIBuildWindow::_airScrollEx)
      .field("_addpieceBtn", &UIBuildWindow::_addpieceBtn);
}
