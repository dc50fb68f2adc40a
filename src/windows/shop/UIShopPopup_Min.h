#pragma once
// The small remove-ads shop popup, as far as the battle needs it until the shop is built: it opens and
// closes from its button.
#include "ui/UIPopup.h"

namespace engine {
template <class T>
class Binder;
}

class UIShopPopup_Min : public UIPopup {
 public:
  static void Bind(engine::Binder<UIShopPopup_Min>& b);
  void InitPopup() override {}
  void Close();
};
