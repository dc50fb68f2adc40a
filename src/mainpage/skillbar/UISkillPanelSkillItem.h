#pragma once
// One button of the skill bar: locked with a hint at how it unlocks, ready with the skill's name, or
// cooling down with a filling gauge and the time left. A tap casts a ready skill through SkillBarSkill,
// which owns the cooldown on the network clock. A rival's button on the ranking page has no tap of its
// own: it casts by itself whenever its skill is ready and the fight runs, retrying every 0.5 s.
#include <memory>

#include "core/BaseEventArgs.h"
#include "core/TimerEvent.h"
#include "data/player/Player.h"
#include "data/tables/SkillConfig.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"
#include "engine/ui/Image.h"
#include "mainpage/skillbar/SkillBarSkill.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/UIDepth.h"

class UISkillPanelSkillItem : public engine::Behaviour {
 public:
  static constexpr float kDeployRetry = 0.5f;
  static constexpr float kStallCheck = 1.f;
  static constexpr float kUnlockScale = 1.8f;
  static constexpr float kUnlockScaleTime = 0.5f;
  static constexpr int kGuideSortingOrder = 15;

  static void Bind(engine::Binder<UISkillPanelSkillItem>& b);

  void InitData(std::shared_ptr<SkillUse> data, bool isRankModel);
  void OnSelfBtnClick();

  const std::shared_ptr<SkillUse>& Data() const { return _selfData; }
  // The gauge's fill: 1 when ready, 0 when locked, the share of the cooldown gone while cooling.
  float Gauge() const;

  std::shared_ptr<engine::Sprite> _lockImg;
  std::shared_ptr<engine::Sprite> _unlockImg;

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void FindParts();
  void Refill();
  void ShowLocked();
  void ShowCooling();
  void ShowReady();
  void OnCooldownTick();
  void BindTap();
  void ArmDeploy();
  void OnDeployTimer();
  void OpenSkillShop();
  void RemoveGuideDepth();
  void SetName(const std::string& text, bool ready);

  void OnStarBoomEnd(BaseEventArgs& args);
  void OnUnlockSkillAnim(BaseEventArgs& args);
  void OnGuideClickSkill(BaseEventArgs& args);

  engine::Handle<MyButton> _selfBtn;
  engine::Handle<engine::Image> _selfImg;
  engine::Handle<engine::Image> _cdImg;
  engine::Handle<engine::Image> _icon;
  engine::Handle<engine::SceneObject> _lock;
  engine::Handle<MyText> _nameText;

  std::shared_ptr<SkillUse> _selfData;
  std::shared_ptr<SkillConfig> _skillConfig;
  bool _isNewBornSkill = false;
  bool _isIAPSkill = false;
  std::unique_ptr<SkillBarSkill> _skill;
  engine::Handle<UIDepth> uiDepth;
  bool _isRankDeploySkill = false;
  bool _isRankModel = false;
  Foundation::TimerEvent _deployTimer;
  float _cdLast = 0.5f;
  float _guCD = 0.f;
};
