/*
 * Declares a window that holds its controls as engine handles and gives them private handlers.
 * Those handlers receive the new value as a bool, an index or a string, while the public click
 * handlers take no argument. Three bool members hold on/off states next to the controls.
 */
#pragma once
// The player's settings: sound, other sounds, vibration, language, flag, name, the consent form and
// the purchase restore. Every change goes into the player record at once; the next save point keeps it.
#include <any>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "ui/UIWindow.h"

namespace engine {
// The class only names Binder in a reference parameter, so this declaration is enough and the
// template header need not be included here.
template <class T>
class Binder;
}

class UISettingWindow : public UIWindow {
 public:
  static constexpr int kCountryCount = 199;
  static constexpr int kLanguageCount = 10;
  static constexpr int kFirstLanguageNameId = 2140;
  static constexpr int kRestoredTextId = 185;
  static constexpr int kNameLimit = 16;

  static void Bind(engine::Binder<UISettingWindow>& b);
  // The argument arrives type-erased, so it can be read only by casting to the exact type that was
  // stored.
  void InitWindow(const std::any& arg) override;

  void OnCloseBtnClick();
  void OnOtherMusicBtnClick();
  void OnVibrateBtnClick();
  void OnGDPRBtnClick();
  void OnResumeBtnClick();

 protected:
  void awake() override;

 private:
  void BindControls();
  void FillLanguageOptions();
  void FillCountryOptions();
  void OnClosePanel();
  void OnSoundValueChanged(bool isOn);
  void OnVibrateValueChanged(bool isOn);
  void OnLanguageChanged(int index);
  void OnCountryChanged(int index);
  void OnNameInputValueChanged(const std::string& text);
  void OnRestored(bool succeeded);
  // Takes the two objects as plain pointers, while the members below keep them as handles.
  void ShowOnOff(engine::SceneObject* on, engine::SceneObject* off, bool isOn);

  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<engine::RectTransform> _bgImgRect;
  engine::Handle<engine::Button> _closeBtn;
  engine::Handle<engine::Dropdown> _languageDrop;
  engine::Handle<engine::Button> _musicBtn_other;
  engine::Handle<engine::SceneObject> _onGo_music_other;
  engine::Handle<engine::SceneObject> _offGo_music_other;
  engine::Handle<engine::Button> _vibrateBtn;
  engine::Handle<engine::SceneObject> _onGo_vibrate;
  engine::Handle<engine::SceneObject> _offGo_vibrate;
  engine::Handle<engine::Button> _resumeBtn;
  engine::Handle<engine::Toggle> _soundOnBtn;
  engine::Handle<engine::Toggle> _soundOffBtn;
  engine::Handle<engine::Toggle> _vibrateOnBtn;
  engine::Handle<engine::Toggle> _vibrateOffBtn;
  engine::Handle<engine::Dropdown> _countryDrop;
  engine::Handle<engine::InputField> _nameInputField;
  engine::Handle<engine::Button> _GDPRBtn;

  // The three states start as on, so a read before the first assignment sees true.
  bool _isOn_music = true;
  bool _isOn_music_other = true;
  bool _isOn_vibrate = true;
};
