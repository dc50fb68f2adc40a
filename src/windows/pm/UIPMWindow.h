#pragma once
// The makers' test panel (test builds only): jump to a level, grant coins and diamonds, unlock every
// skill, switch off the music, the automatic cannons and the cannon-unlock fly-in, or swap the main page
// for the bare skill page.
#include <any>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "ui/MyButton.h"
#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UIPMWindow : public UIWindow {
 public:
  static void Bind(engine::Binder<UIPMWindow>& b);
  void InitWindow(const std::any& arg) override;
  void OnLvChanged(int) {}

  // The typed level: a whole number of at least 1, else nothing.
  static std::optional<int> TypedLevel(const std::string& text);

  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<engine::Dropdown> _lvDrop;
  engine::Handle<MyButton> _closeMusicBgBtn;
  engine::Handle<MyButton> _addMoneyBtn;
  engine::Handle<MyButton> _addDiamondBtn;
  engine::Handle<MyButton> _closeBtn;
  engine::Handle<MyButton> _passLvBtn;
  engine::Handle<MyButton> _unlockSkillBtn;
  engine::Handle<MyButton> _passLvOKBtn;
  engine::Handle<engine::InputField> _passLvInputText;
  engine::Handle<MyButton> _closeUIBtn;
  engine::Handle<MyButton> _closeAutoBtn;
  engine::Handle<MyButton> _closeUnlockBallAnimBtn;

 protected:
  void awake() override;

 private:
  void OnPassLv();
  void OnPassLvOK();
  void OnAddMoney();
  void OnAddDiamond();
  void OnUnlockSkill();
  void OnCloseMusicBg();
  void OnCloseAuto();
  void OnCloseUnlockBallAnim();
  void OnCloseUI();
  void OnCloseBtnClick();
};
