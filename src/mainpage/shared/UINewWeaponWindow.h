#pragma once
// What the player gains once the loading window after the table's last map is done: a new weapon (the
// satellites then fly out from the window's icon, one per rebirth) or a new-born skill now unlocked. It
// closes after a short stay, or at a tap on its button or anywhere on it; the close happens once.
#include <any>
#include <memory>

#include "core/TimerEvent.h"
#include "data/tables/NewBornSkillConfig.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UINewWeaponWindow : public UIWindow {
 public:
  static constexpr int kSkillTitle = 183;
  static constexpr int kWeaponTitle = 153;
  static constexpr int kSkillTips = 184;
  static constexpr int kWeaponTips = 154;

  engine::Handle<engine::RectTransform> _bgAll;
  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<engine::Button> _confirmBtn;
  float _stayTime = 2.f;
  engine::Handle<engine::Transform> _iconTrans;
  engine::Handle<engine::SceneObject> _skillGo;
  engine::Handle<engine::Image> _skillIcon;
  engine::Handle<engine::Text> _skillName;
  engine::Handle<engine::Text> _titleText;
  engine::Handle<engine::Text> _tipsText;

  static void Bind(engine::Binder<UINewWeaponWindow>& b);
  void InitWindow(const std::any& arg) override;
  // The first locked new-born skill whose unlock level the player has reached, if any.
  bool IsUnlockSkill();
  void OnConfirmBtnClick();
  void DestroyTimer();

 protected:
  void awake() override;

 private:
  void ShowTexts();
  Foundation::TimerEvent _timer;
  bool _isUnlockSkill = false;
  std::shared_ptr<NewBornSkillConfig> _skillConfig;
  bool _open = false;
};
