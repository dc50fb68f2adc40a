#pragma once
// A progress bar through the player's chapter, in thirds from its first level to its last. Near the end
// of the map table it follows the table's last four maps; in a later life it stays where it stood.
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"
#include "engine/ui/Slider.h"
#include "mainpage/levelstrip/LevelUpListener.h"

class UIMainPageLevelSlider : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UIMainPageLevelSlider>& b);
  void UpdateValue();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  engine::Handle<engine::Slider> _slider;
  int _lv = 0;
  LevelUpListener _levelUp;
};
