/*
 * Shows the rival's data in place of the main page and keeps the top bar clear of the screen's
 * cutout. The texts stay as they are until InitData is called after the page opens, because
 * InitPage ignores its argument.
 */
#include "windows/ranking/UIRankGamePage.h"

#include "battle/BattleEvents.h"
#include "core/EventDispatcher.h"
#include "data/tables/FixScreen.h"
#include "engine/app/Screen.h"
#include "engine/template/Binder.h"
#include "engine/text/Format.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"

void UIRankGamePage::awake() {
  UIPage::awake();
  KeepTopBelowNotch();
  engine::Handle<UIRankGamePage> self(this);
  if (_backBtn)
    _backBtn->onClick.addListener([self] {
      if (UIRankGamePage* page = self.get()) page->OnBackBtnClick();
    });
}

void UIRankGamePage::update() {
  // Recomputed on each update, so a safe area that changes while the page is open is followed.
  KeepTopBelowNotch();
}

void UIRankGamePage::KeepTopBelowNotch() {
  engine::RectTransform* top = _topRect.get();
  const int screenHeight = engine::Screen::height();
  if (!top || screenHeight <= 0) return;
  const engine::Rect safe = engine::Screen::safeArea();
  // The top of the safe area minus the screen height gives the top inset as a negative number,
  // scaled from pixels to FixScreen units. On a 2000-pixel screen with y 60 and height 1840 it is
  // -100, or -5% of FixScreen::height; the bottom inset of 60 cancels out.
  const float notch = (safe.height + safe.y - static_cast<float>(screenHeight)) * Orvane::FixScreen::height /
                      static_cast<float>(screenHeight);
  top->setOffsetMax({0.f, notch});
}

void UIRankGamePage::InitData(const RankGameArgs& args) {
  if (MyText* lv = _lvTxt.get()) lv->setText(engine::text::format("LV.{0}", args.lv));
  if (MyText* name = _nameTxt.get()) name->setText(args.name);
  // The count is shown from one: a rival with no rebirths reads as 1.
  if (MyText* born = _bornTxt.get())
    born->setText(
        engine::text::format(LanguageCtrl::Instance()->GetLanguageById(kBornTextId), args.born + 1));
}

void UIRankGamePage::OnBackBtnClick() {
  // The mode changes before the page does, and the item animation is requested last, once
  // BackToLastPage has been called.
  GameChangeModelRivalArgs change(EnumEventType::Event_Game_ChangeModel, GameModel::pve, false,
                                  std::string());
  EventDispatcher::Instance()->TriggerEvent(change);
  // The main page is listed below this page (it opened the leaderboard): going back shows it again.
  if (UIController* ui = UIController::Instance()) ui->BackToLastPage();
  EventArgsTwo<bool, bool> back(EnumEventType::Event_MainPage_ItemAnimation, true, false);
  EventDispatcher::Instance()->TriggerEvent(back);
}

void UIRankGamePage::Bind(engine::Binder<UIRankGamePage>& b) {
  b.field("_topRect", &UIRankGamePage::_topRect)
      .field("_lvTxt", &UIRankGamePage::_lvTxt)
      .field("_nameTxt", &UIRankGamePage::_nameTxt)
      .field("_bornTxt", &UIRankGamePage::_bornTxt)
      .field("_backBtn", &UIRankGamePage::_backBtn);
}
