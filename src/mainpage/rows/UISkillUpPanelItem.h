#pragma once
// A row of a skill upgrade list: the player's normal skill of the row's index with its level, name and
// the cooldown the next level brings, and the button that buys that level.
#include <memory>

#include "data/player/Player.h"
#include "data/tables/SkillConfig.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/ScrollRectItem.h"

class UISkillUpPanelItem : public ScrollRectItem {
 public:
  static void Bind(engine::Binder<UISkillUpPanelItem>& b);

  int Index() const override { return _index; }
  // An index past the player's skills leaves the row as it was, logged.
  void SetIndex(int value) override;
  void InitData(std::shared_ptr<SkillUse> data);
  void OnUpgradeClick();

 protected:
  void awake() override;

 private:
  void FindParts();

  engine::Handle<MyButton> _selfBtn;
  engine::Handle<engine::Image> _icon;
  engine::Handle<engine::Text> _lvText;
  engine::Handle<MyText> _nameText;
  engine::Handle<MyText> _cdText;
  engine::Handle<engine::Text> _costText;
  engine::Handle<engine::Image> _costType;
  engine::Handle<engine::SceneObject> _maxGo;
  engine::Handle<engine::SceneObject> _lockGo;
  engine::Handle<engine::RectTransform> _selfRect;
  std::shared_ptr<SkillUse> _selfData;
  std::shared_ptr<SkillConfig> _skillConfig;
};
