/*
 * Deals a flat list of skills out to the rows of a scrolling list, each row taking the slice its
 * index points at. A row registers itself and collects its buttons in awake, and SetIndex then
 * places and fills it. The last direct fill decides the source: InitData switches to the player's
 * skills, InitRankData to a rival's, whose lists are remembered so that SetIndex can repeat the
 * fill. The shared list of rows lets RefillAll reach them without knowing the page.
 */
#include "mainpage/skillbar/UISkillPanelItem.h"

#include <algorithm>
#include <string>

#include "core/EnumTable.h"
#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/SkillMgr.h"
#include "engine/scene/SceneObject.h"
#include "mainpage/skillbar/SkillBarSkill.h"
#include "ui/ScrollRectEx.h"

namespace {

constexpr int kButtonsPerRow = 8;

std::vector<engine::Handle<UISkillPanelItem>>& Rows() {
  static std::vector<engine::Handle<UISkillPanelItem>> rows;
  return rows;
}

}  // namespace

void UISkillPanelItem::Bind(engine::Binder<UISkillPanelItem>&) {}

std::vector<std::shared_ptr<SkillUse>> UISkillPanelItem::BarSkills(bool report) {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return {};
  std::vector<std::shared_ptr<SkillUse>> shown;
  for (auto& use : SkillBarSkill::BarSkills(players->player())) {
    if (SkillBarSkill::HasRow(*use)) {
      // Moves out of the list returned by value; the player's own lists keep their pointers.
      shown.push_back(std::move(use));
    } else if (report) {
      Foundation::LogUtility::LogError(
          "skill bar: no table row for skill " + std::string(EnumName(use->typeId).value_or("?")) + " (" +
          std::to_string(int(use->typeId)) + ")" + " at level " + std::to_string(use->lv) + "; left out");
    }
  }
  return shown;
}

int UISkillPanelItem::RowCount(int skills) {
  // Rounds up: 16 skills give 23 / 8 = 2 rows, 17 give 24 / 8 = 3, and none give 0.
  return (skills + kButtonsPerRow - 1) / kButtonsPerRow;
}

void UISkillPanelItem::RefillAll() {
  // Giving a row its own index again repeats placement and fill, and keeps it on the player's or
  // the rival's skills as before.
  for (UISkillPanelItem* row : LiveRows()) row->SetIndex(row->Index());
}

std::vector<UISkillPanelItem*> UISkillPanelItem::LiveRows() {
  std::vector<UISkillPanelItem*> live;
  for (const auto& handle : Rows())
    if (UISkillPanelItem* row = handle.get()) live.push_back(row);
  return live;
}

void UISkillPanelItem::awake() {
  Rows().push_back(engine::Handle<UISkillPanelItem>(this));
  _selfRect = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
  // Child order becomes button order. The row should hold eight such children: RowCount divides by
  // 8, while the fills step by the number found here.
  for (engine::Transform* child : transform().children())
    if (auto* item = child->sceneObject().getComponent<UISkillPanelSkillItem>())
      _skillItems.emplace_back(item);
}

void UISkillPanelItem::onDestroy() {
  auto& rows = Rows();
  // Takes out this row and, in passing, handles whose row is already gone.
  rows.erase(
      std::remove_if(rows.begin(), rows.end(), [this](const auto& h) { return !h.get() || h.get() == this; }),
      rows.end());
}

void UISkillPanelItem::SetIndex(int value) {
  _index = value;
  // Without a list the row stays where it is but is still filled.
  if (ScrollRectEx* list = _scroller.get()) {
    const engine::Vector3 at = list->GetPosition(value);
    if (engine::RectTransform* rect = _selfRect.get()) rect->setAnchoredPosition({at.x, at.y});
  }
  if (_isRank)
    InitRankData(_rankUnlocked, _rankAll);
  else
    InitData();
}

void UISkillPanelItem::InitData() {
  _isRank = false;
  // The first row speaks for the whole bar, so a bad entry is reported once.
  const auto skills = BarSkills(_index == 0);
  // Row 2 with eight buttons starts at skill 16, so its button 3 shows skill 19. A negative index
  // counts as row 0.
  const size_t first = static_cast<size_t>(std::max(_index, 0)) * _skillItems.size();
  for (size_t k = 0; k < _skillItems.size(); ++k) {
    UISkillPanelSkillItem* button = _skillItems[k].get();
    // A lost button keeps its place in the count, so the others do not shift to different skills.
    if (!button) continue;
    const size_t g = first + k;
    const bool shown = g < skills.size();
    button->sceneObject().setActive(shown);
    if (shown) button->InitData(skills[g], false);
  }
}

void UISkillPanelItem::InitRankData(const std::vector<SkillType>& unLockskills,
                                    const std::vector<SkillType>& allSkills) {
  _isRank = true;
  // SetIndex passes these same members back in, so this may be a self-assignment, which
  // std::vector allows.
  _rankUnlocked = unLockskills;
  _rankAll = allSkills;
  const SkillMgr& tables = *SkillMgr::Instance();
  const size_t total =
      tables.GetSpaceAllSkill().size() + tables.GetNewBornAllSkill().size() + tables.GetIAPAllSkill().size();
  const size_t first = static_cast<size_t>(std::max(_index, 0)) * _skillItems.size();
  for (size_t k = 0; k < _skillItems.size(); ++k) {
    UISkillPanelSkillItem* button = _skillItems[k].get();
    if (!button) continue;
    const size_t g = first + k;
    // The rival's list may be shorter than the tables.
    const bool shown = g < total && g < allSkills.size();
    button->sceneObject().setActive(shown);
    if (!shown) continue;
    const SkillType type = allSkills[g];
    const bool unlocked = std::find(unLockskills.begin(), unLockskills.end(), type) != unLockskills.end();
    // A fresh record made for display, so showing a rival leaves the player's own skills
    // untouched. The level is set to 1, and a type missing from the unlocked list shows as locked.
    auto use = std::make_shared<SkillUse>();
    use->typeId = type;
    use->lv = 1;
    use->state = unlocked ? SkillUseState::None : SkillUseState::Lock;
    button->InitData(use, true);
  }
}
