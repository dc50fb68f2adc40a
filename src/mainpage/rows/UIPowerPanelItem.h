/*
 * Declares a list row built around two linked records: the player's entry, which holds the level,
 * and the table row for that level, which holds the price and effect. InitData replaces both
 * together, and the accessors expose them to other code. The public handles, sprites and colours
 * are bound by name through Bind, while the private methods derive the look from the two records.
 */
#pragma once
// One row of the power tab: a power line's icon, name, level and next price. It upgrades the line in the
// normal mode only, holding the player's saved entry so that a level change goes straight into the save.
#include <memory>
#include <utility>
#include <vector>

#include "core/Listener.h"
#include "data/player/Player.h"
#include "data/tables/PowerInfo.h"
#include "engine/animation/Tween.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/MyText.h"
#include "ui/ScrollRectItem.h"

class BaseEventArgs;
class UIDepth;

class UIPowerPanelItem : public ScrollRectItem {
 public:
  int Index() const override { return _index; }
  void SetIndex(int value) override;
  // Can be called again at any time to reread the entry at the current index.
  void InitData();

  void OnUpBtnClick();
  void OnDescBtnClick();

  // Null until a first successful InitData. Writing through it changes the player's data.
  const std::shared_ptr<PowerUse>& SelfPowerUse() const { return _powerUse; }
  const std::shared_ptr<PowerInfo>& SelfPower() const { return _selfPower; }
  static void Bind(engine::Binder<UIPowerPanelItem>& b);

  engine::Handle<engine::Image> _itemBg, _icon;
  engine::Handle<MyText> _name;
  engine::Handle<engine::Text> _lvText;
  engine::Handle<engine::Button> _upBtn;
  engine::Handle<engine::Text> _costText;
  engine::Handle<engine::Image> _costType, _costType_Bg;
  engine::Handle<engine::SceneObject> _maxBtn;
  std::shared_ptr<engine::Sprite> _canUpImg, _notUpImg;
  engine::Handle<engine::SceneObject> _notEnoughGo;
  engine::Handle<engine::Button> _descBtn;
  engine::Color _canUpColor, _canNotUpColor;
  engine::Handle<engine::RectTransform> _upImg;
  std::shared_ptr<engine::Sprite> _canCostImg, _notCostImg;
  engine::Color _notEnoughColor, _enoughColor, _canCostColor_lv;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void AttachFields();
  bool IsMax() const;
  bool Enough() const;
  void RefreshLook();
  void ShowNotUpgradable();
  void OnMoney(BaseEventArgs& args);
  void OnActivityStart(BaseEventArgs& args);
  void OnGuideUpPower(BaseEventArgs& args);
  void StartArrow();

  std::shared_ptr<PowerUse> _powerUse;
  // Matches one level only, so a level change must be followed by InitData.
  std::shared_ptr<PowerInfo> _selfPower;
  // Handed to the guide highlight and cleared after a successful upgrade.
  engine::Handle<UIDepth> _uiDepth_up;
  engine::Tween _sequenceUp;
  std::vector<std::pair<EnumEventType, Listener>> _listeners;
};
