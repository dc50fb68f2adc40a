#pragma once
// An achievement: claimed once, then followed in the list by the next step of its chain.
#include "windows/tasks/UITaskRow.h"

class UITaskWindowItem_Ach : public UITaskRow {
 public:
  static void Bind(engine::Binder<UITaskWindowItem_Ach>& b);
  void InitData() override;
  void OnGainBtnClick();
};
