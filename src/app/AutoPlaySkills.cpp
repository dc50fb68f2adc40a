#include "app/AutoPlaySkills.h"

#include <fmt/format.h>

#include "app/AutoPlayText.h"
#include "battle/skills/EraseSender.h"
#include "core/EnumTable.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"

namespace {

Foundation::Long2 Money() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players->player().money : Foundation::Long2::zero;
}

}  // namespace

std::string AutoPlaySkills::Level::Field() const {
  std::string out;
  for (const auto& [kind, counts] : kinds) {
    if (!out.empty()) out += ';';
    out += fmt::format("{}:{}:{}:{}", EnumName(kind).value_or("?"), counts.casts, counts.erases,
                       autoplay::CoinsText(counts.coins));
  }
  return "casts=" + (out.empty() ? std::string("none") : out);
}

AutoPlaySkills::AutoPlaySkills() {
  EventDispatcher& events = *EventDispatcher::Instance();
  // The cell raises this after every erase that took place, inside the sender's request.
  _erase = events.AddListener(EnumEventType::Event_BossSkill_BombTrigger,
                              Listener::lambda([this](BaseEventArgs& a) { OnErase(a); }));
  // Every change of the balance says so; an erase pays just before it reports.
  _money = events.AddListener(EnumEventType::Event_Player_Money,
                              Listener::lambda([this](BaseEventArgs& a) { OnMoney(a); }));
}

AutoPlaySkills::~AutoPlaySkills() {
  if (EventDispatcher* events = EventDispatcher::Instance()) {
    if (_erase) events->RemoveListener(EnumEventType::Event_BossSkill_BombTrigger, *_erase);
    if (_money) events->RemoveListener(EnumEventType::Event_Player_Money, *_money);
  }
}

void AutoPlaySkills::Begin() {
  _level = Level();
  _counting = true;
  _lastMoney = Money();
}

void AutoPlaySkills::Sync() {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return;
  auto uses = SkillBarSkill::BarSkills(players->player());
  if (uses == _uses) return;
  _uses = std::move(uses);
  _bar.clear();
  for (const auto& use : _uses) {
    _bar.push_back(std::make_unique<SkillBarSkill>(use));
    _bar.back()->Fill();
  }
}

void AutoPlaySkills::EachFrame() {
  Sync();
  for (const auto& skill : _bar) {
    if (skill->Use()->state == SkillUseState::Lock) continue;
    if (skill->Tap() && _counting) ++_level.kinds[skill->Use()->typeId].casts;
  }
}

void AutoPlaySkills::OnErase(BaseEventArgs&) {
  const SkillType sender = EraseSender::Current();
  if (_counting && sender != SkillType::none) ++_level.kinds[sender].erases;
}

void AutoPlaySkills::OnMoney(BaseEventArgs&) {
  const Foundation::Long2 now = Money();
  const SkillType sender = EraseSender::Current();
  if (_counting && sender != SkillType::none) {
    Counts& counts = _level.kinds[sender];
    counts.coins = counts.coins + (now - _lastMoney);
  }
  _lastMoney = now;
}
