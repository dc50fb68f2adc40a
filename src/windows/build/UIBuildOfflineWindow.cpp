/*
 * Shows the income of two neighbouring vehicles and closes on its button. InitData fills the texts
 * and stores the callback, which the AfterOpen listener set up in awake runs later. InitData must
 * therefore be called before the opening ends, since the listener reads the callback only then and
 * skips an empty one.
 */
#include "windows/build/UIBuildOfflineWindow.h"

#include <memory>

#include "data/player/PlayerMgr.h"
#include "data/tables/AirVehicleMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/template/Binder.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"
#include "windows/build/AirVehicleIncome.h"

namespace {

void ShowIncome(MyText* money, MyText* diamond, const std::shared_ptr<AirVehicleConfig>& vehicle) {
  const UnitConvertMgr& units = *UnitConvertMgr::Instance();
  // Unlike the build window, diamonds show as plain digits here.
  if (money) money->setText(units.GetIntValue(AirVehicleIncome::CoinsPerHour(vehicle), 0) + "/H");
  if (diamond) diamond->setText(units.GetIntValue(AirVehicleIncome::DiamondsPerHour(vehicle), 0) + "/H");
}

}  // namespace

void UIBuildOfflineWindow::awake() {
  UIPopup::awake();
  OpenAnimation.push_back(std::make_shared<ScaleInOutAnimation>(_bgRect.get(), 0.f, 1.f, engine::Ease::Linear,
                                                                UIAnimationSpeed::FASTER));
  // The listeners hold a handle and not a bare pointer, so they do nothing once the popup is gone.
  engine::Handle<UIBuildOfflineWindow> self(this);
  AfterOpen.addListener([self] {
    UIBuildOfflineWindow* popup = self.get();
    if (popup && popup->_onOpenCallback) popup->_onOpenCallback();
  });
  if (_confirmBtn)
    _confirmBtn->onClick.addListener([self] {
      if (UIBuildOfflineWindow* popup = self.get()) popup->OnConfirmBtnClick();
    });
}

void UIBuildOfflineWindow::InitData(int airId, std::function<void()> callback) {
  _onOpenCallback = std::move(callback);
  // With vehicle 5 complete the new figures come from row 5 and the old ones from row 4; if 5 is
  // not complete, both move down to 4 and 3. An id without a row shows the base income.
  if (!PlayerMgr::Instance()->IsAirVehicleComplete(airId)) airId -= 1;
  const AirVehicleMgr& vehicles = *AirVehicleMgr::Instance();
  ShowIncome(_moneyText_new.get(), _diamondText_new.get(), vehicles.GetConfigById(airId));
  ShowIncome(_moneyText_old.get(), _diamondText_old.get(), vehicles.GetConfigById(airId - 1));
}

void UIBuildOfflineWindow::OnConfirmBtnClick() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIBuildOfflineWindow>();
}

void UIBuildOfflineWindow::Bind(engine::Binder<UIBuildOfflineWindow>& b) {
  b.field("_bgRect", &UIBuildOfflineWindow::_bgRect)
      .field("_confirmBtn", &UIBuildOfflineWindow::_confirmBtn)
      .field("_diamondText_old", &UIBuildOfflineWindow::_diamondText_old)
      .field("_moneyText_old", &UIBuildOfflineWindow::_moneyText_old)
      .field("_diamondText_new", &UIBuildOfflineWindow::_diamondText_new)
      .field("_moneyText_new", &UIBuildOfflineWindow::_moneyText_new);
}
