#pragma once
// One owned skill of the skill bar: the tap that casts it and the cooldown that makes it ready again, for
// the main page's skill button to own and show. The cooldown is `cd` of the skill's level row less the
// share an active skill-cooldown prop takes off, counted on the network clock from the use time that the
// record keeps, so it runs on while the game is closed. A tick every 0.05 s of real time notices its end.
#include <functional>
#include <memory>
#include <vector>

#include "core/TimerEvent.h"
#include "data/player/Player.h"
#include "data/tables/SkillConfig.h"

class SkillBarSkill {
 public:
  static constexpr float kTickInterval = 0.05f;
  static constexpr const char* kTickKey = "skillItem";

  // The bar's order of the player's skills: the normal ones, then the rebirth ones, then the store ones.
  static std::vector<std::shared_ptr<SkillUse>> BarSkills(const Player& player);
  // Whether a table row describes the skill at its level; the bar leaves out those that have none.
  static bool HasRow(const SkillUse& use);

  explicit SkillBarSkill(std::shared_ptr<SkillUse> use);
  ~SkillBarSkill();
  SkillBarSkill(const SkillBarSkill&) = delete;
  SkillBarSkill& operator=(const SkillBarSkill&) = delete;

  // The button's fill: a cooldown that has run out makes the skill ready; one still running is ticked.
  void Fill();
  // The tap: casts a ready skill while the game state is `start`; true when it did.
  bool Tap();

  // Told after every tick, the last one (the skill is ready again) included.
  std::function<void()> onTick;

  const std::shared_ptr<SkillUse>& Use() const { return _use; }
  bool Ready() const { return _use->state == SkillUseState::None; }
  // The cooldown the running tick counts, in seconds, and what is left of it (0 unless in use).
  float Cooldown() const { return _cd; }
  float Rest() const;

 private:
  // The row's `cd` for the skill's level now, less the prop's share.
  float CooldownNow() const;
  void StartTick();
  void StopTick();
  void OnTick();

  std::shared_ptr<SkillUse> _use;
  std::shared_ptr<SkillConfig> _config;
  float _cd = 0.f;
  Foundation::TimerEvent _tick;
};
