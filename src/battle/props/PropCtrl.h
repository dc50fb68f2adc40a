#pragma once
// The modifiers the battle reads while a prop runs, and the launch of the bomb prop's shot. The screens
// that sell and time props call UsePropBegin and UsePropEnd; this controller keeps no timing of its own.
#include "core/MonoSingleton.h"
#include "data/tables/GameEnums.h"

class MulmatePropModel;

class PropCtrl : public Foundation::MonoSingleton<PropCtrl> {
 public:
  static constexpr float kBombRadius = 7.f;

  float DeckCutCd = 0.f;      // share cut from the cannons' cooldown
  float SkillCutCd = 0.f;     // share cut from the skills' cooldown
  float MoneyAdd = 0.f;       // extra share of the money income
  float AutoBombCdMul = 0.f;  // bomb launcher cooldown factor; 0 until the first bomb-rate prop

  // Callers raise Event_Prop_Useing afterwards so that the cannons and the launcher recompute.
  void UsePropBegin(PropType type, float operand);
  // Always raises Event_Prop_End, also for a type that set nothing.
  void UsePropEnd(PropType type);

  // The last bomb shot launched; null before any.
  MulmatePropModel* LastBomb() const;

 private:
  void PushMoneyAdd() const;
  void LaunchBomb(float operand);
  engine::Handle<MulmatePropModel> _lastBomb;
};
