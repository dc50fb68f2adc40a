#pragma once
// A row of the skill bar's list: eight skill buttons showing the player's skills (the normal ones, then
// the rebirth ones, then the store ones), or a watched rival's on the ranking page. Button k of row i
// shows skill 8i + k; buttons past the last skill are hidden.
#include <memory>
#include <vector>

#include "data/player/Player.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Binder.h"
#include "mainpage/skillbar/UISkillPanelSkillItem.h"
#include "ui/ScrollRectItem.h"

class UISkillPanelItem : public ScrollRectItem {
 public:
  static void Bind(engine::Binder<UISkillPanelItem>& b);

  // The skills the bar shows: those of the player's three lists that have a table row. With `report`,
  // each left out is logged as an error.
  static std::vector<std::shared_ptr<SkillUse>> BarSkills(bool report = false);
  // Rows the bar needs for n skills.
  static int RowCount(int skills);
  // Every live row fills itself again: a new level's deploys start afresh.
  static void RefillAll();
  // The rows that exist now, in the order they were made.
  static std::vector<UISkillPanelItem*> LiveRows();

  int Index() const override { return _index; }
  void SetIndex(int value) override;

  void InitData();
  void InitRankData(const std::vector<SkillType>& unLockskills, const std::vector<SkillType>& allSkills);

  const std::vector<engine::Handle<UISkillPanelSkillItem>>& SkillItems() const { return _skillItems; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  bool _isRank = false;
  std::vector<SkillType> _rankUnlocked;
  std::vector<SkillType> _rankAll;
  std::vector<engine::Handle<UISkillPanelSkillItem>> _skillItems;
  engine::Handle<engine::RectTransform> _selfRect;
};
