/*
 * Runs one tab of the main page: its button, its panel and the list inside. A click does not open
 * the panel directly but triggers an event with the tab's type; the tabs listen to it, and each
 * shows or hides itself by comparing types. Lists are filled late: while _isInitData is false, the
 * next such event refills the list. Handlers for changed data therefore either fill a visible list
 * at once or just clear that flag.
 */
#include "mainpage/tabs/UIMainPageDownBtn.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/BallMgr.h"
#include "data/tables/GameEnums.h"
#include "data/tables/IAPProductMgr.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/shared/GameGuideCtrl.h"

namespace {
EventDispatcher& Events() {
  return *EventDispatcher::Instance();
}
}  // namespace

void UIMainPageDownBtn::awake() {
  _selfBtn = engine::Handle<engine::Button>(sceneObject().getComponent<engine::Button>());
  _selfImg = engine::Handle<engine::Image>(sceneObject().getComponent<engine::Image>());
  if (engine::Transform* mark = transform().find("Image"))
    _selectGo = engine::Handle<engine::SceneObject>(&mark->sceneObject());
  engine::Handle<UIMainPageDownBtn> self(this);
  if (engine::Button* button = _selfBtn.get())
    button->onClick.addListener([self] {
      if (UIMainPageDownBtn* tab = self.get()) tab->OnSelfBtnClick();
    });
  // Read before the first Fill, which overwrites the list's viewCount.
  if (ScrollRectEx* list = _scrollViewEx.get()) _viewCount = list->viewCount;
  using E = EnumEventType;
  Listen(E::Event_MainPage_DownBtnClick, &UIMainPageDownBtn::OnDownBtnClick);
  Listen(E::Event_MainPage_UnlockBattery, &UIMainPageDownBtn::OnUnlockBattery);
  Listen(E::Event_Task_Daily_GainReward, &UIMainPageDownBtn::UpdatePropList);
  Listen(E::Event_Task_Ach_GainReward, &UIMainPageDownBtn::UpdatePropList);
  Listen(E::Event_Prop_AddNum, &UIMainPageDownBtn::OnPropAdd);
  Listen(E::Event_Player_PurgeDataEnd, &UIMainPageDownBtn::OnPurgeDataEnd);
  Listen(E::Event_IAP_UnlockGun, &UIMainPageDownBtn::OnIAPUnlockGun);
}

void UIMainPageDownBtn::onDestroy() {
  EventDispatcher* events = EventDispatcher::Instance();
  for (const Subscription& s : _listeners) events->RemoveListener(s.type, s.listener);
  _listeners.clear();
}

// Wraps the handler in a check that the tab still exists and records the pair in _listeners.
// onDestroy removes whatever is recorded, so a new subscription needs only one more Listen call.
void UIMainPageDownBtn::Listen(EnumEventType type, void (UIMainPageDownBtn::*handler)(BaseEventArgs&)) {
  engine::Handle<UIMainPageDownBtn> self(this);
  Listener listener = Events().AddListener(type, Listener::lambda([self, handler](BaseEventArgs& args) {
                                             if (UIMainPageDownBtn* tab = self.get()) (tab->*handler)(args);
                                           }));
  _listeners.push_back({type, listener});
}

// A tab without a panel counts as not shown.
bool UIMainPageDownBtn::PanelShown() const {
  engine::SceneObject* panel = _panelGo.get();
  return panel && panel->activeSelf();
}

void UIMainPageDownBtn::OnSelfBtnClick() {
  // A click on the open tab does nothing; closing goes through OnCloseBtnClick.
  if (PanelShown()) return;
  MainPageDownBtnClickArgs click(EnumEventType::Event_MainPage_DownBtnClick, _btnType);
  Events().TriggerEvent(click);
}

// None matches no tab with a type of its own, so the open one hides and nothing takes its place.
void UIMainPageDownBtn::OnCloseBtnClick() {
  MainPageDownBtnClickArgs click(EnumEventType::Event_MainPage_DownBtnClick, CurrentBtnType::None);
  Events().TriggerEvent(click);
}

void UIMainPageDownBtn::OnDownBtnClick(BaseEventArgs& args) {
  auto* click = dynamic_cast<MainPageDownBtnClickArgs*>(&args);
  if (!click) return;
  const bool selected = click->param1 == _btnType;
  if (engine::SceneObject* panel = _panelGo.get()) panel->setActive(selected);
  if (engine::SceneObject* mark = _selectGo.get()) mark->setActive(selected);
  if (engine::Image* image = _selfImg.get()) image->setSprite(selected ? _selectImg : _notSelectImg);
  // This does not depend on selected: the first event fills the list of a tab that stays hidden
  // too, and a cleared flag is served by the next click on any tab or by a close.
  if (!_isInitData) {
    InitData();
    _isInitData = true;
  }
  // Also sent when another tab was chosen, as long as a battery can be unlocked. It goes out from
  // inside the handling of the click event.
  if (_btnType == CurrentBtnType::Battery && PlayerMgr::Instance()->IsHaveUnlockBattery()) {
    BaseEventArgs can(EnumEventType::Event_MainPage_OnCanUnlockBattery);
    Events().TriggerEvent(can);
  }
}

// Until guide step UnlockBattery_103 is complete, the battery list has one row more than the
// player has decks: 3 decks give 4 rows. After it, each ball type has a row. A tab of another type
// gets 0 rows.
int UIMainPageDownBtn::RowCount() const {
  const Player& player = PlayerMgr::Instance()->player();
  switch (_btnType) {
    case CurrentBtnType::Battery: {
      GameGuideCtrl* guide = GameGuideCtrl::Instance();
      if (guide && guide->CheckComplete(GuideType::UnlockBattery_103))
        return BallMgr::Instance()->GetAllBallTypeCount();
      return static_cast<int>(player.ballDecks.size()) + 1;
    }
    case CurrentBtnType::Prop:
      return static_cast<int>(player.props.size());
    case CurrentBtnType::Shop:
      return static_cast<int>(IAPProductMgr::Instance()->IAPProductConfigs().size());
    case CurrentBtnType::Power:
      return static_cast<int>(player.powers.size());
    default:
      return 0;
  }
}

void UIMainPageDownBtn::InitData() {
  Fill(RowCount());
}

// Each fill takes the template's count again, so a list that grows back gets its cells back.
void UIMainPageDownBtn::Fill(int rows) {
  ScrollRectEx* list = _scrollViewEx.get();
  if (!list) return;
  // With a template count of 8, 5 rows give 5 cells and a later 20 rows give 8 again.
  list->viewCount = std::min(_viewCount, rows);
  list->UpdateContne(rows);
}

// Only marks the list as stale; even an open panel waits for the next click event to be refilled.
void UIMainPageDownBtn::OnUnlockBattery(BaseEventArgs&) {
  if (_btnType == CurrentBtnType::Battery) _isInitData = false;
}

// Acts only while the page's current tab is the battery one. The visible list gets the full count
// of ball types directly, without RowCount's guide check.
void UIMainPageDownBtn::OnIAPUnlockGun(BaseEventArgs&) {
  UIMainPage* page = _page.get();
  if (_btnType != CurrentBtnType::Battery || !page || page->DownBtnType() != CurrentBtnType::Battery) return;
  if (PanelShown()) {
    Fill(BallMgr::Instance()->GetAllBallTypeCount());
  } else {
    _isInitData = false;
  }
}

void UIMainPageDownBtn::RefreshPropList() {
  // A list not filled yet needs nothing here, since its first fill will read the current props.
  if (_btnType != CurrentBtnType::Prop || !_isInitData) return;
  if (PanelShown()) {
    Fill(static_cast<int>(PlayerMgr::Instance()->player().props.size()));
  } else {
    _isInitData = false;
  }
}

void UIMainPageDownBtn::UpdatePropList(BaseEventArgs&) {
  RefreshPropList();
}

void UIMainPageDownBtn::OnPropAdd(BaseEventArgs&) {
  RefreshPropList();
}

// Fills at once whether or not the panel is shown and leaves _isInitData alone, so a first click
// event afterwards fills the list once more.
void UIMainPageDownBtn::OnPurgeDataEnd(BaseEventArgs&) {
  if (_btnType == CurrentBtnType::Power)
    Fill(static_cast<int>(PlayerMgr::Instance()->player().powers.size()));
}

void UIMainPageDownBtn::Bind(engine::Binder<UIMainPageDownBtn>& b) {
  b.field("_page", &UIMainPageDownBtn::_page)
      .field("_btnType", &UIMainPageDownBtn::_btnType)
      .field("_panelGo", &UIMainPageDownBtn::_panelGo)
      .field("_scrollViewEx", &UIMainPageDownBtn::_scrollViewEx)
      .field("_selectImg", &UIMainPageDownBtn::_selectImg)
      .field("_notSelectImg", &UIMainPageDownBtn::_notSelectImg);
  b.method("OnCloseBtnClick", &UIMainPageDownBtn::OnCloseBtnClick);
}
