#pragma once
// One bubble of a chapter's row of check points: its level (the boss icon instead of the number on a boss
// map), enlarged on the player's level, and the arrow to the next bubble coloured up to the player's level.
// Near the end of the map table, and in every later life, the row shows the table's last four maps.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/Image.h"
#include "mainpage/levelstrip/LevelUpListener.h"
#include "ui/MyText.h"

class UIMainPageCheckPointItem : public engine::Behaviour {
 public:
  static constexpr float kCurrentScale = 1.15f;

  static void Bind(engine::Binder<UIMainPageCheckPointItem>& b);
  // Draws the bubble for the player's level.
  void InitItem();
  void CheckPointUpdate() {}

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  engine::Handle<MyText> _checkPointText;
  engine::Handle<engine::SceneObject> _bossIcon;
  engine::Handle<engine::Image> _jianIcon;
  int _checkPointIndex = 0;
  engine::Handle<engine::Image> bg;
  engine::Color _overCheckPointColor{0.f, 210.f, 255.f, 1.f};
  engine::Color _notOverCheckPointColor{1.f, 1.f, 1.f, 1.f};
  int _lv = 41;
  LevelUpListener _levelUp;
};
