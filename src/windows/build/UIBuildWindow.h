#pragma once
// The air-vehicle build popup: a browsable list of the vehicles, the progress of the one under
// construction, the income per hour in force, the piece stock and a held add button that spends one piece
// per firing. Completing a vehicle opens the income popup; when that has opened, the next vehicle
// unlocks and the window shows it. The game is paused while the window is open.
#include <any>
#include <memory>

#include "data/tables/AirVehicleConfig.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/LongClickButton.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIPopup.h"

namespace engine {
template <class T>
class Binder;
}

class UIBuildWindow : public UIPopup {
 public:
  static void Bind(engine::Binder<UIBuildWindow>& b);
  void InitWindow(const std::any& arg) override;
  void InitPopup() override {}

  void OnHomeBtnClick();
  void OnLeftBtnClick();
  void OnRightBtnClick();
  // One firing of the held add button.
  void OnAddPiece();

  engine::Handle<MyButton> _homeBtn;
  engine::Handle<engine::Text> _curIdText;
  engine::Handle<engine::Text> _nextIdText;
  engine::Handle<engine::Text> _processText;
  engine::Handle<engine::Slider> _processSlider;
  engine::Handle<MyText> _diamondText;
  engine::Handle<MyText> _moneyText;
  engine::Handle<MyButton> _leftBtn;
  engine::Handle<MyButton> _rightBtn;
  engine::Handle<engine::Text> _pieceCountText;
  engine::Handle<ScrollRectEx> _airScrollEx;
  engine::Handle<LongClickButton> _addpieceBtn;

 protected:
  void awake() override;

 private:
  void ShowIncome(int id);
  void RefreshProgress();
  void RefreshArrowsAndButton();
  void ShowIndex();

  std::shared_ptr<AirVehicleConfig> _curConfig;
  int _indexAir = 0;
};
