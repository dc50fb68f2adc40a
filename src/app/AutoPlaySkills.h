#pragma once
// The autoplay's player on the skill bar: it taps the shown button of each ready skill while the fight
// runs, one tap at a time on the same finger as the windows' answers, and counts, per level, the casts of
// each kind (as the bar announces them) with the erases and the coins of the objects they placed.
// Its one field on the level line lists the kinds in their table order as kind:casts:erases:coins, or
// "none":
//   casts=split:2:14:70;cluster:1:5:25
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayTaps.h"
#include "core/BaseEventArgs.h"
#include "core/Listener.h"
#include "core/Long2.h"
#include "data/player/Player.h"
#include "mainpage/skillbar/SkillBarSkill.h"

class AutoPlaySkills {
 public:
  struct Counts {
    int casts = 0;
    int erases = 0;
    Foundation::Long2 coins;
  };
  struct Level {
    std::map<SkillType, Counts> kinds;
    std::string Field() const;
  };

  AutoPlaySkills();
  ~AutoPlaySkills();
  AutoPlaySkills(const AutoPlaySkills&) = delete;
  AutoPlaySkills& operator=(const AutoPlaySkills&) = delete;

  // A level has started: its counts begin at nothing.
  void Begin();
  // The level is over: later erases are not its own.
  void End() { _counting = false; }
  // Taps the first ready skill the bar shows, when the finger is free. Where no bar is on screen (the
  // guide's page before its skill step, a battle played without the page) the skills are cast as the bar
  // would cast them.
  void EachFrame(AutoPlayTaps& taps, bool fingerFree);
  const Level& Current() const { return _level; }

 private:
  // The bar's skills, kept anew when the player's lists change (a rebirth makes them anew).
  void SyncBar();
  void CastWithoutABar();
  void OnCast(BaseEventArgs& args);
  void OnErase(BaseEventArgs& args);
  void OnMoney(BaseEventArgs& args);

  std::vector<std::shared_ptr<SkillUse>> _uses;
  std::vector<std::unique_ptr<SkillBarSkill>> _bar;
  Level _level;
  bool _counting = false;
  Foundation::Long2 _lastMoney;
  std::optional<Listener> _cast;
  std::optional<Listener> _erase;
  std::optional<Listener> _money;
};
