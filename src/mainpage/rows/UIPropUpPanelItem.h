#pragma once
// One row of the prop tab: a timed boost bought with diamonds or for a video, kept as a count and used
// one at a time. While the prop (or a video prop of its kind) runs, the row shows the time left on the
// network clock, so a prop runs on while the game is closed.
#include <memory>
#include <utility>
#include <vector>

#include "core/Listener.h"
#include "core/TimerEvent.h"
#include "data/player/Player.h"
#include "data/tables/PropConfig.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/MyText.h"
#include "ui/ScrollRectItem.h"

class BaseEventArgs;

class UIPropUpPanelItem : public ScrollRectItem {
 public:
  int Index() const override { return _index; }
  void SetIndex(int value) override;
  void InitData();

  void OnShopBtnClick();
  void OnUseBtnClick();
  void OnVedioBtnClick();

  // The entry shown: the row's own, or the running entry of its kind that stands in for it.
  const std::shared_ptr<PropUse>& SelfData() const { return _selfData; }
  static void Bind(engine::Binder<UIPropUpPanelItem>& b);

  engine::Handle<engine::Image> _itemBg, _icon;
  engine::Handle<MyText> _nameText;
  engine::Handle<engine::Button> _shopBtn;
  engine::Handle<engine::Image> _shopBtn_Img;
  engine::Handle<engine::Text> _costText;
  engine::Handle<engine::Button> _useBtn;
  engine::Handle<engine::Text> _countText;
  engine::Handle<engine::Button> _timeBtn;
  engine::Handle<engine::Text> _timeText;
  engine::Handle<MyText> _remainText;
  engine::Handle<engine::Button> _vedioBtn;
  std::shared_ptr<engine::Sprite> _canUpImg, _notUpImg;
  engine::Handle<engine::SceneObject> _notEnoughGo;
  engine::Handle<engine::Image> _costBg;
  engine::Color _canCostColor, _notCostColor;
  std::shared_ptr<engine::Sprite> _canCostImg, _notCostImg;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void AttachFields();
  int RestSeconds() const;
  void ShowIdleButtons();
  void RefreshLook();
  void ShowName(int part);
  void StartTick(int rest);
  void StopTick();
  void Tick();
  void GainOne();
  void OnDiamond(BaseEventArgs& args);
  void OnPropUsing(BaseEventArgs& args);

  std::shared_ptr<PropUse> _selfData, _selfData_other;
  std::shared_ptr<PropConfig> _propConfig, _propConfig_other;
  Foundation::TimerEvent _timerEvent;
  std::vector<std::pair<EnumEventType, Listener>> _listeners;
};
