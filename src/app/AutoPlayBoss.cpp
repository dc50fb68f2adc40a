/*
 * Tallies a boss level's events through callbacks placed in the shared notices and a listener for
 * the parts' trigger event. The building of a map's skills clears the tally and opens it, and Take
 * closes it. An ask arrives first and its answers follow, so the ask rearms a flag that the first
 * answer uses up. The callbacks hold a pointer to the counter, which is why the destructor clears
 * them.
 */
#include "app/AutoPlayBoss.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/boss/BossSkillNotices.h"
#include "battle/boss/BossTriggerArgs.h"
#include "core/EventDispatcher.h"

std::string BossLevelCounts::Fields() const {
  return fmt::format(
      "skills={} absorbed={} slowed={} shotdown={} stones={} bombs={} blockerases={} recovered={}", skills,
      absorbed, slowed, shotDown, stones, bombs, blockErases, recovered);
}

BossLevelCounter::BossLevelCounter() {
  BossSkillNotices& n = *BossSkillNotices::Instance();
  // Makes a callback that adds one to the given counter while counting is on; the member pointer
  // is captured by value because the callback outlives the constructor.
  auto count = [this](int BossLevelCounts::*field) {
    return [this, field] {
      if (_counting) ++(_counts.*field);
    };
  };
  n.levelSkillsInit = [this] {
    _counts = BossLevelCounts();
    // A new map's bomb can get the address of a freed one and would then be taken for a repeat.
    _bombsGoneOff.clear();
    _counting = true;
  };
  n.skillBuilt = count(&BossLevelCounts::skills);
  n.partAnswered = [this](const std::vector<std::any>& answer) {
    float factor = 1.f;
    OnAnswer(ReadSlowAnswer(answer, factor));
  };
  n.shotDown = count(&BossLevelCounts::shotDown);
  n.stoneBroken = count(&BossLevelCounts::stones);
  n.bombExploded = [this](const void* bomb) {
    if (!_counting || std::find(_bombsGoneOff.begin(), _bombsGoneOff.end(), bomb) != _bombsGoneOff.end())
      return;
    _bombsGoneOff.push_back(bomb);
    ++_counts.bombs;
  };
  n.blockErased = count(&BossLevelCounts::blockErases);
  n.patchRecovered = count(&BossLevelCounts::recovered);
  _ask = EventDispatcher::Instance()->AddListener(EnumEventType::Event_BossSkill_Trigger,
                                                  Listener::lambda([this](BaseEventArgs& a) { OnAsk(a); }));
}

BossLevelCounter::~BossLevelCounter() {
  if (_ask)
    if (EventDispatcher* events = EventDispatcher::Instance())
      events->RemoveListener(EnumEventType::Event_BossSkill_Trigger, *_ask);
  BossSkillNotices& n = *BossSkillNotices::Instance();
  n.levelSkillsInit = nullptr;
  n.skillBuilt = nullptr;
  n.partAnswered = nullptr;
  n.shotDown = nullptr;
  n.stoneBroken = nullptr;
  n.bombExploded = nullptr;
  n.blockErased = nullptr;
  n.patchRecovered = nullptr;
}

// The counts are not cleared here, so a second call returns the same numbers until the next map's
// skills are built.
BossLevelCounts BossLevelCounter::Take() {
  _counting = false;
  return _counts;
}

void BossLevelCounter::OnAsk(BaseEventArgs&) {
  _askAnswered = false;
}

void BossLevelCounter::OnAnswer(bool slow) {
  // If one part absorbs a shot and an overlapping one then slows it, absorbed rises by 1 and
  // slowed stays.
  if (!_counting || _askAnswered) return;
  _askAnswered = true;
  ++(slow ? _counts.slowed : _counts.absorbed);
}
