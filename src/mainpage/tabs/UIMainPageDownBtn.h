#pragma once
// One bottom tab of the main page: its button, its panel and the panel's recycling list. Every tab
// follows the one tab event: it shows its panel when the event names it, and the first event builds the
// list of every tab. A list never makes more cells than rows, nor more than its template holds.
#include <memory>

#include "core/BaseEventArgs.h"
#include "core/Listener.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "mainpage/shared/MainPageEvents.h"
#include "ui/ScrollRectEx.h"

class UIMainPage;

class UIMainPageDownBtn : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UIMainPageDownBtn>& b);
  void OnSelfBtnClick();
  void OnCloseBtnClick();
  void InitData();
  // The rows this tab's list holds now.
  int RowCount() const;
  bool IsInitData() const { return _isInitData; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void Listen(EnumEventType type, void (UIMainPageDownBtn::*handler)(BaseEventArgs&));
  void OnDownBtnClick(BaseEventArgs& args);
  void OnUnlockBattery(BaseEventArgs&);
  void UpdatePropList(BaseEventArgs&);
  void OnPropAdd(BaseEventArgs&);
  void OnPurgeDataEnd(BaseEventArgs&);
  void OnIAPUnlockGun(BaseEventArgs&);
  bool PanelShown() const;
  void Fill(int rows);
  void RefreshPropList();

  engine::Handle<UIMainPage> _page;
  CurrentBtnType _btnType = CurrentBtnType::None;
  engine::Handle<engine::SceneObject> _panelGo;
  engine::Handle<ScrollRectEx> _scrollViewEx;
  std::shared_ptr<engine::Sprite> _selectImg;
  std::shared_ptr<engine::Sprite> _notSelectImg;
  int _viewCount = 0;
  engine::Handle<engine::Button> _selfBtn;
  engine::Handle<engine::Image> _selfImg;
  engine::Handle<engine::SceneObject> _selectGo;
  bool _isInitData = false;

  struct Subscription {
    EnumEventType type;
    Listener listener;
  };
  std::vector<Subscription> _listeners;
};
