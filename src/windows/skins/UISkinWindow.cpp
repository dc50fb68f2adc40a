/*
 * Runs the three-tab skin window and rebuilds its scroll content on every tab change. Toggle
 * listeners set up in awake lead to ShowTab, which clears the old groups, adds new ones through
 * AddGroup and sizes the content to fit. _contentHeight is the running offset between those calls:
 * it starts at zero, places the next group and ends as the total height. InitWindow can pick the
 * first tab from its argument.
 */
#include "windows/skins/UISkinWindow.h"

#include "data/tables/SkinConfigMgr.h"
#include "engine/core/Object.h"
#include "engine/template/Binder.h"
#include "ui/UIController.h"
#include "windows/BackdropTap.h"
#include "windows/MainPageSlides.h"
#include "windows/PanelScaleIn.h"
#include "windows/skins/UISkinWindowItem.h"

void UISkinWindow::awake() {
  windows::AddPanelScaleIn(*this, _bg.get());
  engine::Handle<UISkinWindow> self(this);
  // Ties a toggle to a member handler through a handle, so a toggle that outlives the window calls
  // nothing. A toggle missing from the template is skipped.
  auto bind = [self](engine::Toggle* toggle, void (UISkinWindow::*handler)(bool)) {
    if (!toggle) return;
    toggle->onValueChanged.addListener([self, handler](bool on) {
      if (UISkinWindow* window = self.get()) (window->*handler)(on);
    });
  };
  bind(_ballToggle.get(), &UISkinWindow::OnBallToggleClick);
  bind(_uiToggle.get(), &UISkinWindow::OnUIToggleClick);
  bind(_autoBallToggle.get(), &UISkinWindow::OnAutoBallToggleClick);
  // Brings the slides back for closes that bypass OnCloseBtnClick.
  OnClose.addListener([self] {
    if (UISkinWindow* window = self.get()) window->OnClosePanel();
  });
  windows::CloseOnBackdropTap(_bgAll.get(), this, [self] {
    if (UISkinWindow* window = self.get()) window->OnCloseBtnClick();
  });
}

engine::Toggle* UISkinWindow::ToggleOf(UISkinToggle tab) const {
  switch (tab) {
    case UISkinToggle::Ball:
      return _ballToggle.get();
    case UISkinToggle::UI:
      return _uiToggle.get();
    case UISkinToggle::AutoBall:
      return _autoBallToggle.get();
  }
  return nullptr;
}

void UISkinWindow::InitWindow(const std::any& arg) {
  UISkinToggle chosen = _currentToggleType;
  // An argument that holds no UISkinToggle leaves the window on its current tab.
  if (const auto* tab = std::any_cast<UISkinToggle>(&arg)) chosen = *tab;
  engine::Toggle* on = ToggleOf(chosen);
  // Setting a toggle that is already on would raise no change, so the current tab is built
  // directly, as is a tab without a toggle. Otherwise, going from Ball to UI, setIsOn(true)
  // reaches OnUIToggleClick, which calls ShowTab.
  if (chosen == _currentToggleType || !on) {
    ShowTab(chosen);
    return;
  }
  on->setIsOn(true);
}

void UISkinWindow::OnBallToggleClick(bool isOn) {
  // The toggle being switched off reports too; ignoring false keeps one tab change from building
  // the content twice.
  if (isOn) ShowTab(UISkinToggle::Ball);
}
void UISkinWindow::OnUIToggleClick(bool isOn) {
  if (isOn) ShowTab(UISkinToggle::UI);
}
void UISkinWindow::OnAutoBallToggleClick(bool isOn) {
  if (isOn) ShowTab(UISkinToggle::AutoBall);
}

// Groups and cells are made afresh for every tab.
void UISkinWindow::ShowTab(UISkinToggle tab) {
  _currentToggleType = tab;
  for (UISkinToggle each : {UISkinToggle::Ball, UISkinToggle::UI, UISkinToggle::AutoBall})
    if (engine::Toggle* toggle = ToggleOf(each); toggle && toggle->graphic())
      toggle->graphic()->sceneObject().setActive(each == tab);
  engine::RectTransform* content = _skinScrollViewContent.get();
  if (!content) return;
  // Going from the last child down keeps the remaining indices valid if destroying removes a child
  // at once. Deactivating first hides the old groups even if their destruction comes later.
  for (int i = content->childCount() - 1; i >= 0; --i) {
    engine::SceneObject& child = content->getChild(i)->sceneObject();
    child.setActive(false);
    engine::Object::destroy(&child);
  }
  // Must be reset before the first AddGroup, which uses it as the group's offset.
  _contentHeight = 0.f;
  if (tab != UISkinToggle::Ball) {
    // The ball type is only a filler here; groups and cells ignore it outside the Ball tab.
    AddGroup(tab, BallType::general);
  } else {
    for (const auto& [type, rows] : SkinConfigMgr::Instance()->BallSkinConfigs().Entries())
      AddGroup(tab, type);
  }
  // The total includes the spacing after the last group. Groups 810 and 450 high start at 0 and
  // -840 and give 840 + 480 = 1320.
  content->setSizeDelta(engine::Vector2(content->sizeDelta().x, _contentHeight));
  content->setAnchoredPosition(engine::Vector2::zero());
}

void UISkinWindow::AddGroup(UISkinToggle tab, BallType ballType) {
  if (!_item_title3to1) return;
  engine::SceneObject* group = engine::instantiate(*_item_title3to1, _skinScrollViewContent.get());
  if (!group) return;
  group->transform().setLocalScale(engine::Vector3::one());
  UISkinWindowItem* item = group->getComponent<UISkinWindowItem>();
  if (!item) return;
  // Has to run before Height is read, since it builds the cells and computes the height from them.
  item->InitData(tab, ballType);
  // Groups stand one under the other from the top of the content.
  if (engine::RectTransform* rect = group->rectTransform())
    rect->setAnchoredPosition(engine::Vector2(0.f, -_contentHeight));
  _contentHeight += item->Height() + UISkinWindowItem::kSpacing;
}

void UISkinWindow::OnCloseBtnClick() {
  windows::BringMainPageSlidesBack();
  if (UIController* ui = UIController::getInstance()) ui->CloseWindowByType<UISkinWindow>();
}

void UISkinWindow::OnClosePanel() {
  windows::BringMainPageSlidesBack();
}

void UISkinWindow::Bind(engine::Binder<UISkinWindow>& b) {
  b.field("_bgAll", &UISkinWindow::_bgAll)
      .field("_bg", &UISkinWindow::_bg)
      .field("_closeBtn", &UISkinWindow::_closeBtn)
      .field("_ballToggle", &UISkinWindow::_ballToggle)
      .field("_uiToggle", &UISkinWindow::_uiToggle)
      .field("_autoBallToggle", &UISkinWindow::_autoBallToggle)
      .field("_skinScrollViewContent", &UISkinWindow::_skinScrollViewContent)
      .field("_item_title3to1", &UISkinWindow::_item_title3to1)
      .method("OnCloseBtnClick", &UISkinWindow::OnCloseBtnClick);
}
