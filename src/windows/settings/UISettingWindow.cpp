/*
 * Ties the settings controls to the player's record, with no separate apply step. awake fills the
 * lists and attaches the listeners, InitWindow shows the stored values, and from then on each
 * change handler writes straight to the player or PlayerMgr. A purchase restore takes a longer
 * way: the store's answer comes back to OnRestored, which may hand out pack contents and close the
 * window.
 */
#include "windows/settings/UISettingWindow.h"

#include "core/PelkFramework/AudioCtrl.h"
#include "data/player/PlayerMgr.h"
#include "engine/template/Binder.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "platform/IAPCtrl.h"
#include "platform/PlatformFactory.h"
#include "platform/TipsCtrl.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"
#include "windows/BackdropTap.h"
#include "windows/MainPageSlides.h"
#include "windows/PanelScaleIn.h"
#include "windows/settings/PackRestore.h"

namespace {

template <class C>
void SetShown(const engine::Handle<C>& component, bool shown) {
  if (C* live = component.get()) live->sceneObject().setActive(shown);
}

}  // namespace

void UISettingWindow::awake() {
  // The animation is given the inner panel, while the backdrop is a separate rect used for the
  // closing tap.
  windows::AddPanelScaleIn(*this, _bgImgRect.get());
  // Filled before anything listens: a dropdown reports the choice its new options leave it with.
  FillLanguageOptions();
  FillCountryOptions();
  BindControls();
}

void UISettingWindow::BindControls() {
  engine::Handle<UISettingWindow> self(this);
  // Turns a member function into a listener. Its value parameter is generic, so the same helper
  // serves toggles with a bool and dropdowns with an int. The handle makes a call after the
  // window's end do nothing.
  auto on = [self](auto method) {
    return [self, method](auto value) {
      if (UISettingWindow* window = self.get()) (window->*method)(value);
    };
  };
  // Only the "on" toggle of each pair is listened to; its bool covers both directions.
  if (auto* toggle = _soundOnBtn.get())
    toggle->onValueChanged.addListener(on(&UISettingWindow::OnSoundValueChanged));
  if (auto* toggle = _vibrateOnBtn.get())
    toggle->onValueChanged.addListener(on(&UISettingWindow::OnVibrateValueChanged));
  if (auto* drop = _languageDrop.get())
    drop->onValueChanged.addListener(on(&UISettingWindow::OnLanguageChanged));
  if (auto* drop = _countryDrop.get())
    drop->onValueChanged.addListener(on(&UISettingWindow::OnCountryChanged));
  if (auto* field = _nameInputField.get()) {
    field->setCharacterLimit(kNameLimit);
    field->onValueChanged.addListener([self](const std::string& text) {
      if (UISettingWindow* window = self.get()) window->OnNameInputValueChanged(text);
    });
  }
  // Covers closes that bypass the close button. A close by the button can bring the slides back
  // twice, once in its handler and once here.
  OnClose.addListener([self] {
    if (UISettingWindow* window = self.get()) window->OnClosePanel();
  });
  // A tap beside the panel takes the same route as the close button.
  windows::CloseOnBackdropTap(_bgRect.get(), this, [self] {
    if (UISettingWindow* window = self.get()) window->OnCloseBtnClick();
  });
}

// Each language by its own name, in the record's index order.
void UISettingWindow::FillLanguageOptions() {
  engine::Dropdown* drop = _languageDrop.get();
  LanguageCtrl* languages = LanguageCtrl::Instance();
  if (!drop || !languages) return;
  std::vector<std::string> names;
  for (int i = 0; i < kLanguageCount; ++i)
    names.push_back(languages->GetLanguageById(kFirstLanguageNameId + i));
  drop->setOptions(std::move(names));
}

void UISettingWindow::FillCountryOptions() {
  engine::Dropdown* drop = _countryDrop.get();
  if (!drop) return;
  std::vector<std::string> numbers;
  // The text of each option is its own index: choosing "12" stores country 12.
  for (int i = 0; i < kCountryCount; ++i) numbers.push_back(std::to_string(i));
  drop->setOptions(std::move(numbers));
}

void UISettingWindow::InitWindow(const std::any&) {
  PlayerMgr* players = PlayerMgr::Instance();
  // With no player loaded the controls keep what they showed.
  if (!players || !players->GetPlayer()) return;
  const Player& player = players->player();
  // The silent setters keep the mere display of a stored value from being handled as a choice by
  // the player.
  if (auto* drop = _countryDrop.get()) drop->setValueWithoutNotify(player.country);
  // Working copies for the handlers that flip a value on each tap; they have to match the record
  // before the first tap.
  _isOn_music = player.isVolumePlay;
  _isOn_music_other = player.isVolumePlay_Other;
  _isOn_vibrate = player.isVibrate;
  // Should a toggle report this, its handler writes back the value just read, so the record does
  // not change.
  if (auto* toggle = _soundOnBtn.get()) toggle->setIsOn(player.isVolumePlay);
  if (auto* toggle = _soundOffBtn.get()) toggle->setIsOn(!player.isVolumePlay);
  if (auto* toggle = _vibrateOnBtn.get()) toggle->setIsOn(player.isVibrate);
  if (auto* toggle = _vibrateOffBtn.get()) toggle->setIsOn(!player.isVibrate);
  if (auto* drop = _languageDrop.get()) drop->setValueWithoutNotify(player.language);
  if (auto* field = _nameInputField.get()) field->setTextWithoutNotify(player.playerName);
  SetShown(_resumeBtn, false);
  PlatformFactory* platform = PlatformFactory::Instance();
  // The privacy button appears only where the platform asks for it; without a platform object it
  // stays hidden.
  SetShown(_GDPRBtn, platform && platform->isPrivacySettingsButtonEnabled());
}

void UISettingWindow::OnSoundValueChanged(bool isOn) {
  // The record is updated first, then the running audio, so the choice takes effect at once.
  PlayerMgr::Instance()->player().isVolumePlay = isOn;
  PelkFramework::AudioCtrl::Instance()->SwitchAudioListener(isOn);
}

void UISettingWindow::OnVibrateValueChanged(bool isOn) {
  PlayerMgr::Instance()->player().isVibrate = isOn;
}

void UISettingWindow::OnOtherMusicBtnClick() {
  // A plain button reports no state, so the window's copy is flipped and then shown, stored and
  // applied in turn: true becomes false, the off mark appears and the other audio is switched off.
  _isOn_music_other = !_isOn_music_other;
  ShowOnOff(_onGo_music_other.get(), _offGo_music_other.get(), _isOn_music_other);
  PlayerMgr::Instance()->player().isVolumePlay_Other = _isOn_music_other;
  PelkFramework::AudioCtrl::Instance()->SwitchOtherAudio(_isOn_music_other);
}

void UISettingWindow::OnVibrateBtnClick() {
  _isOn_vibrate = !_isOn_vibrate;
  ShowOnOff(_onGo_vibrate.get(), _offGo_vibrate.get(), _isOn_vibrate);
  PlayerMgr::Instance()->player().isVibrate = _isOn_vibrate;
}

void UISettingWindow::ShowOnOff(engine::SceneObject* on, engine::SceneObject* off, bool isOn) {
  // Exactly one of the two marks is active; a missing one is skipped.
  if (on) on->setActive(isOn);
  if (off) off->setActive(!isOn);
}

void UISettingWindow::OnLanguageChanged(int index) {
  PlayerMgr::Instance()->OnPlayerLanguageChanged(index);
}

void UISettingWindow::OnCountryChanged(int index) {
  PlayerMgr::Instance()->OnPlayerCountryChanged(index);
}

// Stored as typed: the field's own limit keeps it to 16 characters, and the save's writer escapes it.
void UISettingWindow::OnNameInputValueChanged(const std::string& text) {
  PlayerMgr::Instance()->OnPlayerNameChanged(text);
}

void UISettingWindow::OnGDPRBtnClick() {
  if (PlatformFactory* platform = PlatformFactory::Instance()) platform->PresentCMPForm();
}

void UISettingWindow::OnResumeBtnClick() {
  // The store answers later, perhaps after the window is gone; the handle then drops the answer.
  engine::Handle<UISettingWindow> self(this);
  IAPCtrl::Instance()->RestorePurchases([self](bool succeeded) {
    if (UISettingWindow* window = self.get()) window->OnRestored(succeeded);
  });
}

void UISettingWindow::OnRestored(bool succeeded) {
  // A failed restore changes nothing and leaves the window open for another try.
  if (!succeeded) return;
  PlayerMgr::Instance()->player().isResumeSuc = true;
  if (LanguageCtrl* languages = LanguageCtrl::Instance())
    TipsCtrl::Instance()->ShowTips(languages->GetLanguageById(kRestoredTextId));
  GameGuideCtrl* guide = GameGuideCtrl::Instance();
  // The flag and the message come before this test, so a player who has not finished the guide
  // step still sees the restore confirmed, but gets no pack contents and stays in the window.
  if (!guide || !guide->CheckComplete(GuideType::UnlockBattery_103)) return;
  const engine::Button* resume = _resumeBtn.get();
  // The button's position travels with the unlock events as their starting point; without a button
  // it is the origin.
  settings::RecoverShopPackage(resume ? resume->transform().position() : engine::Vector3::zero());
  OnCloseBtnClick();
}

void UISettingWindow::OnCloseBtnClick() {
  // The slides are called back before the close request, so they return even when no controller is
  // there to close the window.
  windows::BringMainPageSlidesBack();
  if (UIController* ui = UIController::getInstance()) ui->CloseWindowByType<UISettingWindow>();
}

void UISettingWindow::OnClosePanel() {
  windows::BringMainPageSlidesBack();
}

void UISettingWindow::Bind(engine::Binder<UISettingWindow>& b) {
  // As no code in the class assigns these handles, a control missing from this table would be
  // skipped by the null checks without any error.
  b.field("_bgRect", &UISettingWindow::_bgRect)
      .field("_bgImgRect", &UISettingWindow::_bgImgRect)
      .field("_closeBtn", &UISettingWindow::_closeBtn)
      .field("_languageDrop", &UISettingWindow::_languageDrop)
      .field("_musicBtn_other", &UISettingWindow::_musicBtn_other)
      .field("_onGo_music_other", &UISettingWindow::_onGo_music_other)
      .field("_offGo_music_other", &UISettingWindow::_offGo_music_other)
      .field("_vibrateBtn", &UISettingWindow::_vibrateBtn)
      .field("_onGo_vibrate", &UISettingWindow::_onGo_vibrate)
      .field("_offGo_vibrate", &UISettingWindow::_offGo_vibrate)
      .field("_resumeBtn", &UISettingWindow::_resumeBtn)
      .field("_soundOnBtn", &UISettingWindow::_soundOnBtn)
      .field("_soundOffBtn", &UISettingWindow::_soundOffBtn)
      .field("_vibrateOnBtn", &UISettingWindow::_vibrateOnBtn)
      .field("_vibrateOffBtn", &UISettingWindow::_vibrateOffBtn)
      .field("_countryDrop", &UISettingWindow::_countryDrop)
      .field("_nameInputField", &UISettingWindow::_nameInputField)
      .field("_GDPRBtn", &UISettingWindow::_GDPRBtn)
      .method("OnCloseBtnClick", &UISettingWindow::OnCloseBtnClick)
      .method("OnOtherMusicBtnClick", &UISettingWindow::OnOtherMusicBtnClick)
      .method("OnVibrateBtnClick", &UISettingWindow::OnVibrateBtnClick)
      .method("OnGDPRBtnClick", &UISettingWindow::OnGDPRBtnClick)
      .method("OnResumeBtnClick", &UISettingWindow::OnResumeBtnClick);
}
