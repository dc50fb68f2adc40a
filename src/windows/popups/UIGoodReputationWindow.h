#pragma once
// The rate-us popup, as far as the battle needs it until the game windows are built: it pauses the game
// and records the rating round; closing it (its buttons, or after a while on its own) resumes the game.
#include "ui/UIPopup.h"

namespace engine {
template <class T>
class Binder;
}

class UIGoodReputationWindow : public UIPopup {
 public:
  static constexpr float kStaySeconds = 3.f;

  static void Bind(engine::Binder<UIGoodReputationWindow>& b);
  void InitPopup() override;
  // Not rated: the last outcome is 0.
  void OnRefuseBtn();
  // Rated: the last outcome is 5, and the store's review prompt opens.
  void OnConfirmBtn();

 private:
  void Finish(int outcome);
  bool _open = false;
};
