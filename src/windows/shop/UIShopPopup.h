#pragma once
// The main shop popup, as far as the battle needs it until the shop is built: a popup the remove-ads
// rule closes by type.
#include "data/tables/GameEnums.h"
#include "ui/UIPopup.h"

class UIShopPopup : public UIPopup {
 public:
  void InitPopup() override {}
  // Scrolls to the section of that currency (the skill packs with isSkill); the stand-in has none.
  void SetContentPos(CoinType type, bool isSkill) {
    (void)type;
    (void)isSkill;
  }
};
