// The player's entries for the three skill families, the props and the power lines.
#include <algorithm>

#include "core/EventDispatcher.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"

namespace {

// Gives the first entry of the type, or null; callers use the null to decide whether an entry has
// to be added.
template <class Entry, class Key>
std::shared_ptr<Entry> FindType(const SharedList<Entry>& list, Key type) {
  for (const auto& entry : list)
    if (entry->typeId == type) return entry;
  return nullptr;
}

// Null means either no entry or one already unlocked. This is what turns a repeated unlock into a
// silent no-op with no second event.
std::shared_ptr<SkillUse> FindLocked(const SharedList<SkillUse>& list, SkillType type) {
  for (const auto& entry : list)
    if (entry->typeId == type && entry->state == SkillUseState::Lock) return entry;
  return nullptr;
}

// Compares row ids, not types, so two prop rows of one type each get their own entry.
bool HasPropId(const SharedList<PropUse>& list, int id) {
  return std::any_of(list.begin(), list.end(), [id](const auto& p) { return p->id == id; });
}

}  // namespace

// Adds a locked entry at level 0 for each table type not yet listed and leaves saved entries
// alone, so it can run again on a loaded record.
void PlayerMgr::InitSkillList() {
  for (SkillType type : _tables->skillTypes()) {
    if (FindType(_player->skills, type)) continue;
    _player->skills.push_back(std::make_shared<SkillUse>(SkillUse{type, 0, Now(), SkillUseState::Lock}));
  }
  // The current map's skill is unlocked before the sort, because the sort key is the state that
  // this call changes.
  if (auto map = _tables->mapById(_player->pveLv)) UnlockSkill(map->skillType);
  std::stable_sort(_player->skills.begin(), _player->skills.end(),
                   [](const auto& a, const auto& b) { return a->state < b->state; });
}

void PlayerMgr::UnlockSkill(SkillType type) {
  auto entry = FindLocked(_player->skills, type);
  if (!entry) return;
  entry->state = SkillUseState::None;
  entry->lv = 1;
  UnlockSkillArgs unlocked(EnumEventType::Event_MainPage_UnlockSkill, type);
  Raise(unlocked);
  auto map = _tables->mapById(_player->pveLv);
  // The first map's skill unlocks without the animation event. mapById wraps levels, so a later
  // level that lands on map 1 skips it as well.
  if (map && map->id == 1) return;
  UnlockSkillAnimArgs anim(EnumEventType::Event_MainPage_UnlockSkillAnim, type);
  Raise(anim);
}

void PlayerMgr::InitSkillListNewBorn() {
  auto types = _tables->newBornSkillTypes();
  auto& list = _player->skillsNewBorn;
  // Only the counts are compared. On a difference the list is rebuilt from pveLv alone, and saved
  // levels in it are dropped.
  if (list.size() != types.size()) list.clear();
  for (SkillType type : types) {
    // The lookup cannot give null here: the types were gathered from the same rows that it
    // searches.
    int unlockMapId = _tables->firstNewBornSkill(type)->unlockMapId;
    if (auto entry = FindType(list, type)) {
      // The unlock map itself counts: with unlockMapId 5 the skill opens at pveLv 5. Only entries
      // that were listed and locked raise the events; new ones below take their state silently.
      if (entry->state == SkillUseState::Lock && unlockMapId <= _player->pveLv) {
        entry->state = SkillUseState::None;
        entry->lv = 1;
        UnlockSkillArgs unlocked(EnumEventType::Event_MainPage_UnlockSkill, type);
        Raise(unlocked);
        UnlockSkillAnimArgs anim(EnumEventType::Event_MainPage_UnlockSkillAnim, type);
        Raise(anim);
      }
      continue;
    }
    SkillUseState state = _player->pveLv < unlockMapId ? SkillUseState::Lock : SkillUseState::None;
    list.push_back(std::make_shared<SkillUse>(SkillUse{type, 0, Now(), state}));
  }
}

void PlayerMgr::InitSkillListIAP() {
  auto types = _tables->iapSkillTypes();
  auto& list = _player->skillsIAP;
  for (SkillType type : types) {
    if (FindType(list, type)) continue;
    // A new entry copies the state of the same type in skillsNewBorn, so InitSkillListNewBorn
    // should run first for that state to be up to date.
    auto twin = FindType(_player->skillsNewBorn, type);
    SkillUseState state = twin ? twin->state : SkillUseState::Lock;
    list.push_back(std::make_shared<SkillUse>(SkillUse{type, 0, Now(), state}));
  }
  // Drops entries whose type has left the table. Walking from the back means an erase shifts only
  // entries already checked, and testing i before the decrement ends the loop cleanly at zero.
  for (size_t i = list.size(); i-- > 0;) {
    if (std::find(types.begin(), types.end(), list[i]->typeId) == types.end()) list.erase(list.begin() + i);
  }
}

void PlayerMgr::UnlockIAPSkill(SkillType type) {
  auto entry = FindLocked(_player->skillsIAP, type);
  if (!entry) return;
  entry->state = SkillUseState::None;
  entry->lv = 1;
  UnlockSkillArgs unlocked(EnumEventType::Event_MainPage_UnlockSkill, type);
  Raise(unlocked);
  UnlockSkillAnimArgs anim(EnumEventType::Event_MainPage_UnlockSkillAnim, type);
  Raise(anim);
}

// A type that is not listed counts as locked.
bool PlayerMgr::IsUnlockIAPSkill(SkillType type) const {
  const auto& list = _player->skillsIAP;
  return std::any_of(list.begin(), list.end(),
                     [type](const auto& s) { return s->typeId == type && s->state != SkillUseState::Lock; });
}

void PlayerMgr::InitPropList() {
  for (const auto& row : _tables->props) {
    if (row->type == PropType::none) continue;
    // Built on demand, so an entry is made only for a prop row that is not listed yet.
    auto make = [&] {
      auto entry = std::make_shared<PropUse>();
      entry->id = row->id;
      entry->typeId = row->type;
      entry->useTime = Now();
      return entry;
    };
    switch (row->buyPropType) {
      case BuyPropType::diamond:
        if (!HasPropId(_player->props, row->id)) _player->props.push_back(make());
        break;
      case BuyPropType::downVedio:
        // Each new entry goes to the front, so two rows added in one run end up in reverse table
        // order, ahead of the diamond props.
        if (!HasPropId(_player->props, row->id)) _player->props.insert(_player->props.begin(), make());
        break;
      case BuyPropType::vedio:
        if (!HasPropId(_player->propsVedio, row->id)) _player->propsVedio.push_back(make());
        break;
      default:
        break;
    }
  }
}

// Raises the count of the first entry of this type in props; propsVedio is not searched. The event
// goes out even when no entry matched.
void PlayerMgr::AddProp(PropType propType, int count) {
  if (auto entry = FindType(_player->props, propType)) entry->count += static_cast<uint32_t>(count);
  Raise(EnumEventType::Event_Prop_AddNum);
}

// Works on boomCount, which is separate from the counts AddProp keeps in the props entries. Types
// other than boom change nothing here but still raise the event.
void PlayerMgr::AddPropCount(PropType propType, int count) {
  if (propType == PropType::boom) _player->boomCount += count;
  PropNumChangedArgs args(EnumEventType::Event_Prop_NumChanged, propType);
  Raise(args);
}

void PlayerMgr::UseProp(PropType propType) {
  if (propType == PropType::boom) _player->boomCount -= 1;
  PropNumChangedArgs args(EnumEventType::Event_Prop_NumChanged, propType);
  Raise(args);
}

// Adds only the missing types, so power entries from a save keep their values.
void PlayerMgr::InitPowerList() {
  for (PowerType type : _tables->powerTypes()) {
    if (FindType(_player->powers, type)) continue;
    _player->powers.push_back(std::make_shared<PowerUse>(PowerUse{type, 1}));
  }
}
