#pragma once
// The boss result window, as far as the battle needs it until the game windows are built: on opening it
// announces the next level and pays the level's money reward; it closes itself after a short while (or
// from its button) and then lets the level-end road go on.
#include <any>
#include <memory>

#include "battle/flow/GameOverData.h"
#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UIGameResultWindow : public UIWindow {
 public:
  static constexpr float kStaySeconds = 2.f;

  static void Bind(engine::Binder<UIGameResultWindow>& b);
  // arg: the level's result, a std::shared_ptr<GameOverData>.
  void InitWindow(const std::any& arg) override;
  // Once per opening: a second close (its button after the timer) pays and advances nothing more.
  void Close();

 private:
  std::shared_ptr<GameOverData> _data;
  bool _open = false;
};
