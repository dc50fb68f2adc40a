/*
 * Keeps a bomb button in step with the player's stock. The label and the tap both ask PlayerMgr
 * for the count, so the label is only a view, refreshed when the prop-changed event names this
 * type. A tap either opens the shop or takes one bomb from the stock, begins the prop and
 * announces it. Whether the button is visible is decided on waking and again at each level-up.
 */
#include "mainpage/propbuttons/UIMainPageVedioBtn_Boom.h"

#include <string>

#include "battle/props/PropCtrl.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "mainpage/propbuttons/VideoPropRecords.h"
#include "ui/MyText.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIShopBoomWindow.h"

namespace records = VideoPropRecords;

void UIMainPageVedioBtn_Boom::Bind(engine::Binder<UIMainPageVedioBtn_Boom>& b) {
  b.field("_propType", &UIMainPageVedioBtn_Boom::_propType);
}

void UIMainPageVedioBtn_Boom::awake() {
  engine::SceneObject& self = sceneObject();
  _selfBtn = engine::Handle<engine::Button>(self.getComponent<engine::Button>());
  engine::SceneObject* count = records::Child(self, "propCountText");
  _propCountText = engine::Handle<MyText>(count ? count->getComponent<MyText>() : nullptr);
  if (engine::Button* button = _selfBtn.get()) {
    engine::Handle<UIMainPageVedioBtn_Boom> me(this);
    button->onClick.addListener([me] {
      if (UIMainPageVedioBtn_Boom* btn = me.get()) btn->OnSelfBtnClick();
    });
  }
  _selfData = records::FirstVideoRecord(_propType);
  _propConfig = records::ConfigOf(_selfData);
  RefreshCount();
  // Hiding does not stop the listening set up below: the level-up handler is what turns a locked
  // button on later.
  self.setActive(records::ButtonsUnlocked());
  EventDispatcher* events = EventDispatcher::Instance();
  events->AddListener(EnumEventType::Event_Prop_NumChanged,
                      Listener::of<&UIMainPageVedioBtn_Boom::OnPropAdd>(this));
  events->AddListener(EnumEventType::Event_MainPage_UpgradePveLv,
                      Listener::of<&UIMainPageVedioBtn_Boom::OnGameWinNextLv>(this));
  _listening = true;
}

void UIMainPageVedioBtn_Boom::onDestroy() {
  if (!_listening) return;
  if (EventDispatcher* events = EventDispatcher::Instance()) {
    events->RemoveListener(EnumEventType::Event_Prop_NumChanged,
                           Listener::of<&UIMainPageVedioBtn_Boom::OnPropAdd>(this));
    events->RemoveListener(EnumEventType::Event_MainPage_UpgradePveLv,
                           Listener::of<&UIMainPageVedioBtn_Boom::OnGameWinNextLv>(this));
  }
}

void UIMainPageVedioBtn_Boom::RefreshCount() {
  PlayerMgr* players = PlayerMgr::Instance();
  MyText* text = _propCountText.get();
  // Without a loaded player the label keeps its previous text.
  if (text && players && players->GetPlayer()) text->setText(std::to_string(players->BoomCount()));
}

void UIMainPageVedioBtn_Boom::OnSelfBtnClick() {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return;
  // The stock is read at the moment of the tap, not from the label. UseBomb relies on this check
  // and does not test the count itself.
  if (players->BoomCount() <= 0) {
    OpenBombShop();
  } else {
    UseBomb();
  }
}

void UIMainPageVedioBtn_Boom::OpenBombShop() {
  // The page items are told to move before the window opens.
  EventArgsTwo<bool, bool> slideOut(EnumEventType::Event_MainPage_ItemAnimation, false, false);
  EventDispatcher::Instance()->TriggerEvent(slideOut);
  if (UIController* ui = UIController::Instance())
    ui->OpenWindow<UIShopBoomWindow>(UIPrefabPath::UI_ShopBoomWindow, _propConfig);
}

void UIMainPageVedioBtn_Boom::UseBomb() {
  records::CountActivityBomb();
  // The manager is used unchecked because the tap handler, the only caller, has already tested it.
  // The bomb leaves the stock before its effect begins.
  PlayerMgr::Instance()->UseProp(PropType::boom);
  // A missing config still drops the bomb, with an operand of 0.
  const float operand = _propConfig ? _propConfig->operand : 0.f;
  if (PropCtrl* props = PropCtrl::Instance()) props->UsePropBegin(_propType, operand);
  records::RaiseUseing(_propType, operand);
  records::RaiseStart(_propType);
}

void UIMainPageVedioBtn_Boom::OnPropAdd(BaseEventArgs& args) {
  const auto* changed = dynamic_cast<const PropNumChangedArgs*>(&args);
  // Changes to other props also raise this event and are skipped.
  if (changed && changed->param1 == _propType) RefreshCount();
}

void UIMainPageVedioBtn_Boom::OnGameWinNextLv(BaseEventArgs&) {
  // Works both ways: it shows the button once unlocked and would hide it if the condition no
  // longer held.
  sceneObject().setActive(records::ButtonsUnlocked());
}
