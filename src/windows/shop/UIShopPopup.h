#pragma once
// The main shop popup, as far as the battle needs it until the shop is built: a popup the remove-ads
// rule closes by type.
#include "ui/UIPopup.h"

class UIShopPopup : public UIPopup {
 public:
  void InitPopup() override {}
};
