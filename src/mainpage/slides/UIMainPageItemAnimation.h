#pragma once
// Slides one element of the main page off the screen and back, toward its own edge, or shrinks it, on
// the page's one slide event. The distances are half the screen in pixels, added to design-unit positions
// as they are. Everything runs on unscaled time, so the slides play while the game is paused. A new slide
// stops the element's running one: a leave left running would outlast a quicker come-back and leave the
// element off the screen.
#include <optional>
#include <string_view>
#include <utility>

#include "core/BaseEventArgs.h"
#include "core/Listener.h"
#include "engine/animation/Tween.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Binder.h"

enum class MainPageAnimtionType : int { None = 0, Top = 1, Down = 2, Left = 3, Right = 4, Scale = 5 };

template <>
struct engine::EnumNames<MainPageAnimtionType> {
  static constexpr std::pair<MainPageAnimtionType, std::string_view> entries[] = {
      {MainPageAnimtionType::None, "None"},   {MainPageAnimtionType::Top, "Top"},
      {MainPageAnimtionType::Down, "Down"},   {MainPageAnimtionType::Left, "Left"},
      {MainPageAnimtionType::Right, "Right"}, {MainPageAnimtionType::Scale, "Scale"}};
};

class UIMainPageItemAnimation : public engine::Behaviour {
 public:
  static constexpr float kLeaveSeconds = 0.75f;
  static constexpr float kBackSeconds = 0.375f;
  static constexpr float kScaleSeconds = 0.435f;
  static constexpr float kScaleFrom = 0.8f;

  static void Bind(engine::Binder<UIMainPageItemAnimation>& b);
  void DoBack();
  void DoLeave();
  void DoBackNow();
  void DoLeaveNow();
  engine::Vector2 Home() const { return _startPos; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnAnimPlay(BaseEventArgs& args);

  // The edges, as unit steps: up, down, left, right.
  static constexpr engine::Vector2 kUp{0.f, 1.f};
  static constexpr engine::Vector2 kDown{0.f, -1.f};
  static constexpr engine::Vector2 kLeft{-1.f, 0.f};
  static constexpr engine::Vector2 kRight{1.f, 0.f};

  void DoLeave_Top() { SlideOff(kUp); }
  void DoLeave_Down() { SlideOff(kDown); }
  void DoLeave_Left() { SlideOff(kLeft); }
  void DoLeave_Right() { SlideOff(kRight); }
  void DoBack_Top() { SlideHome(kUp); }
  void DoBack_Down() { SlideHome(kDown); }
  void DoBack_Left() { SlideHome(kLeft); }
  void DoBack_Right() { SlideHome(kRight); }
  void DoLeaveNow_Top() { JumpTo(Away(kUp)); }
  void DoLeaveNow_Down() { JumpTo(Away(kDown)); }
  void DoLeaveNow_Left() { JumpTo(Away(kLeft)); }
  void DoLeaveNow_Right() { JumpTo(Away(kRight)); }
  void DoBackNow_Top() { JumpTo(_startPos); }
  void DoBackNow_Down() { JumpTo(_startPos); }
  void DoBackNow_Left() { JumpTo(_startPos); }
  void DoBackNow_Right() { JumpTo(_startPos); }
  void DoBack_Scale() { ScaleTo(1.f); }
  void DoLeave_Scale() { ScaleTo(0.f); }

  // Where the element stands while away: half a screen beyond its home, toward the edge.
  engine::Vector2 Away(engine::Vector2 edge) const;
  void Move(engine::Vector2 edge, engine::Vector2 to, float seconds, bool leaving);
  void SlideOff(engine::Vector2 edge);
  void SlideHome(engine::Vector2 edge);
  void JumpTo(engine::Vector2 position);
  void ScaleTo(float end);

  MainPageAnimtionType _type = MainPageAnimtionType::None;
  engine::Handle<engine::RectTransform> _selfRect;
  engine::Vector2 _startPos;
  std::optional<Listener> _listener;
  // The element's running slide: a new one replaces it, so that the last call decides where it ends.
  engine::Tween _slide;
};
