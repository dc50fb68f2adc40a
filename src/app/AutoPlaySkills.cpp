/*
 * Keeps the tally of a level's skill casts and sets the skills off. Three listeners feed the
 * tally: a cast event names its kind itself, while erases and balance changes are booked on
 * whichever kind EraseSender reports as current at that moment. Casting takes one of two ways each
 * frame: a finger tap on a shown button while bar rows are live, or direct taps on privately held
 * bar skills when there are none.
 */
#include "app/AutoPlaySkills.h"

#include <fmt/format.h>

#include "app/AutoPlayText.h"
#include "battle/flow/GameCtrl.h"
#include "battle/skills/EraseSender.h"
#include "core/EnumTable.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "engine/scene/SceneObject.h"
#include "mainpage/skillbar/UISkillPanelItem.h"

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
  _cast = events.AddListener(EnumEventType::Event_MainPage_UseSkill,
                             Listener::lambda([this](BaseEventArgs& a) { OnCast(a); }));
  // The cell raises this after every erase that took place, inside the sender's request.
  _erase = events.AddListener(EnumEventType::Event_BossSkill_BombTrigger,
                              Listener::lambda([this](BaseEventArgs& a) { OnErase(a); }));
  // Every change of the balance says so; an erase pays just before it reports.
  _money = events.AddListener(EnumEventType::Event_Player_Money,
                              Listener::lambda([this](BaseEventArgs& a) { OnMoney(a); }));
}

AutoPlaySkills::~AutoPlaySkills() {
  // The listeners capture this object, so they have to go before it does. The dispatcher is looked
  // up again because it may already be gone at shutdown.
  if (EventDispatcher* events = EventDispatcher::Instance()) {
    if (_cast) events->RemoveListener(EnumEventType::Event_MainPage_UseSkill, *_cast);
    if (_erase) events->RemoveListener(EnumEventType::Event_BossSkill_BombTrigger, *_erase);
    if (_money) events->RemoveListener(EnumEventType::Event_Player_Money, *_money);
  }
}

void AutoPlaySkills::Begin() {
  _level = Level();
  _counting = true;
  // The first change in the level is measured from this balance.
  _lastMoney = Money();
}

void AutoPlaySkills::EachFrame(AutoPlayTaps& taps, bool fingerFree) {
  // Casting without a bar needs no finger, so it comes before the finger checks.
  if (UISkillPanelItem::LiveRows().empty()) return CastWithoutABar();
  // Emptied while a bar is live, so that SyncBar builds the skills afresh once the bar is gone.
  _uses.clear();
  _bar.clear();
  if (!fingerFree || taps.Tapping()) return;
  GameCtrl* game = GameCtrl::Instance();
  if (!game || game->GetGameState() != GameState::start) return;
  for (UISkillPanelItem* row : UISkillPanelItem::LiveRows())
    for (const auto& handle : row->SkillItems()) {
      const UISkillPanelSkillItem* button = handle.get();
      if (!button || !button->sceneObject().activeInHierarchy() || !button->Data()) continue;
      if (button->Data()->state != SkillUseState::None) continue;
      taps.TapOn(button->sceneObject());
      return;
    }
}

void AutoPlaySkills::SyncBar() {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return;
  auto uses = SkillBarSkill::BarSkills(players->player());
  // Compares the shared pointers, not what they point to: replaced objects cause a rebuild, a
  // changed state within one does not.
  if (uses == _uses) return;
  _uses = std::move(uses);
  _bar.clear();
  for (const auto& use : _uses) {
    _bar.push_back(std::make_unique<SkillBarSkill>(use));
    _bar.back()->Fill();
  }
}

void AutoPlaySkills::CastWithoutABar() {
  SyncBar();
  // Only locked skills are held back here; the others get a Tap every frame.
  for (const auto& skill : _bar)
    if (skill->Use()->state != SkillUseState::Lock) skill->Tap();  // a cast announces itself
}

void AutoPlaySkills::OnCast(BaseEventArgs& args) {
  auto* cast = dynamic_cast<EventArgsOne<SkillType>*>(&args);
  if (_counting && cast) ++_level.kinds[cast->param1].casts;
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
  // Moves on even when nothing is booked, so that other income or spending is not charged to the
  // next erase. With 100 coins, a purchase down to 50 and then an erase up to 57 books 7, not -43.
  _lastMoney = now;
}
