#pragma once
// The skill upgrade cell of a fixed layout: the skill, its level and the price of the next one; the
// whole cell is the upgrade button.
#include <memory>

#include "data/player/Player.h"
#include "data/tables/SkillConfig.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/MyButton.h"

class UISkillUpPanelSkillItem : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UISkillUpPanelSkillItem>& b);

  void InitData(std::shared_ptr<SkillUse> data);
  void OnUpgradeClick();

 protected:
  void awake() override;

 private:
  void FindParts();

  engine::Handle<MyButton> _selfBtn;
  engine::Handle<engine::Image> _icon;
  engine::Handle<engine::Text> _lvText;
  engine::Handle<engine::Text> _costText;
  engine::Handle<engine::Image> _costType;
  engine::Handle<engine::SceneObject> _maxGo;
  std::shared_ptr<SkillUse> _selfData;
  std::shared_ptr<SkillConfig> _skillConfig;
};
