#pragma once
// One row of the cannon tab: a cannon kind's icon, name, level and two attributes, with the lock block
// (unlock price) while the kind is not owned and the upgrade block (next level's price) once it is. It
// pays through the player manager and answers the guide's highlight requests.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/Listener.h"
#include "data/tables/Ball.h"
#include "engine/animation/Tween.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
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

class UIBatteryUpPanelItem : public ScrollRectItem {
 public:
  int Index() const override { return _index; }
  void SetIndex(int value) override;
  void InitData();
  void InitData(const std::shared_ptr<Ball>& ball);

  void OnUpBtnClick_1();
  void OnUnlockBtnClick();

  const std::shared_ptr<Ball>& SelfBall() const { return _selfBall; }
  static void Bind(engine::Binder<UIBatteryUpPanelItem>& b);

  engine::Handle<engine::Image> _itemBg, _icon;
  engine::Handle<MyText> _name, _lvText, _att2Text;
  engine::Handle<engine::Text> _lvT;
  // The upgrade block.
  engine::Handle<engine::SceneObject> _unlockGo;
  engine::Handle<engine::Button> _upBtn_1;
  engine::Handle<engine::Image> _upBtnImg_1;
  engine::Handle<engine::Text> _lvText_1, _costText_1;
  engine::Handle<engine::Image> _costType_1, _costType_1Bg;
  engine::Handle<engine::Text> _conditionText_1;
  engine::Handle<engine::SceneObject> _maxGo_1, _maxBtn;
  // The lock block.
  engine::Handle<engine::SceneObject> _lockGo, _lock_RedDot;
  engine::Handle<engine::Button> _unlockBtn;
  engine::Handle<engine::Image> _unlockBtnIm;
  engine::Handle<MyText> _costText_lock;
  engine::Handle<engine::Text> _Text_lock;
  engine::Handle<engine::Image> _costType_lock, _costType_lockBg;
  engine::Handle<engine::SceneObject> _unlockDescGo;
  // Looks.
  std::shared_ptr<engine::Sprite> _canUpImg, _notUpImg, _canUnlockImg, _notUnlockImg, _canCostImg,
      _notCostImg, _notEnoughImg_lock, _enoughImg_lock;
  engine::Color _canUpColor, _canUnlockColor, _canCostColor, _notCostColor, _notEnoughColor, _canCostColor_lv;
  engine::Handle<engine::SceneObject> _notEnoughGo;
  engine::Handle<engine::RectTransform> _upImg, _lockImg;
  engine::Handle<engine::Image> _lockImage;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void AttachFields();
  struct Condition {
    bool met = true;
    std::string text;
  };
  Condition CheckCondition(const Ball& ball) const;
  bool Owned() const;
  std::shared_ptr<Ball> NextBall(bool& max) const;
  void Fill();
  void FillUpgradeBlock();
  void RefreshUpgradeLook();
  void RefreshLockLook();
  void OnMoney(BaseEventArgs& args);
  void OnUnlockGun(BaseEventArgs& args);
  void OnBallSkin(BaseEventArgs& args);
  void OnUnlockBattery(BaseEventArgs& args);
  void OnGuideUnlock(BaseEventArgs& args);
  void OnGuideUpgrade(BaseEventArgs& args);
  void ShowIcon();
  void StartArrow();
  void StartLockShake();
  void StopLockShake();

  std::shared_ptr<Ball> _selfBall;
  std::map<UpBallType, int> _upBallTypeLang;
  engine::Handle<UIDepth> _uiDepth_unlock, _uiDepth_up;
  engine::Vector3 _upImgVec;
  engine::Tween _sequenceUp, _sequenceLock;
  engine::Tween _seqCanUnlock;  // never started: the unlock button has no animation of its own
  std::vector<std::pair<EnumEventType, Listener>> _listeners;
};
