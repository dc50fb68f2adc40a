#pragma once
// A timed buff offered for a rewarded video, floating over the battle: it comes a while after each level
// starts, stays on screen with a draining ring, and a tap plays the video and starts the buff, whose
// seconds it then counts. A bomb-type button gives the player's first bomb without a video.
//
// Its timers run on scaled time (a full-screen ad stops them) and die with the button; the buff itself is
// measured on the network clock, so it also runs out while the game is closed.
#include <memory>

#include "core/BaseEventArgs.h"
#include "core/TimerEvent.h"
#include "data/player/Player.h"
#include "data/tables/GameEnums.h"
#include "data/tables/PropConfig.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine
class MyText;
class VideoLoadItem;

class UIMainPageVedioBtn : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UIMainPageVedioBtn>& b);

  // Reads the button's record again; isReset ends a running buff (the prop controller is told).
  void InitData(bool isReset);

  PropType _propType = PropType::none;
  float _showTime = 0.f;   // after each level start, before the button shows
  float _stayTime = 15.f;  // on screen

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void ShowVedioBtn();
  void OnShowStep();
  void BackScreen();
  void LeaveScreen();
  void OnStayTick();
  void StartCountdown(float rest);
  void OnCountdownTick();
  void EndBuff();
  void OnSelfBtnClick();
  void PlayVideo();
  void OnVideoResult(bool success);
  void StartBuff();
  void UpdateVideoBadge();
  void UpdateVideoLoadItem();
  void HideFinger();
  static void Stop(Foundation::TimerEvent& timer);

  void OnDownBtnClick(BaseEventArgs& args);
  void OnGameWinNextLv(BaseEventArgs& args);
  void OnGameChangeModel(BaseEventArgs& args);

  engine::Handle<engine::Image> _cdImg;
  engine::Handle<MyText> _timeText;
  engine::Handle<engine::SceneObject> _fingerGo;
  engine::Handle<engine::SceneObject> _vedioIconGo;
  engine::Handle<VideoLoadItem> _vidioLoadItem;
  engine::Handle<engine::Button> _selfBtn;
  engine::Handle<engine::RectTransform> _selfRect;
  engine::Vector2 _curPos;
  std::shared_ptr<PropUse> _selfData;
  std::shared_ptr<PropConfig> _propConfig;
  Foundation::TimerEvent _timerEvent;
  Foundation::TimerEvent _timerEventStay;
  Foundation::TimerEvent _timerEventShow;
  float _stayRest = 0.f;
  bool _listening = false;
  bool _isShow = false;  // the show step revealed the button since it last hid
};
