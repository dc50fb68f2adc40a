#pragma once
// The two-view buff button (the income buff): an offer with the buff's minutes, and while a buff of its
// type runs (from a video or bought in the prop tab) the time left as mm:ss. It shows once, a while after
// the page is made, and stays; its countdown runs on scaled time, bound to the button, against the
// network clock.
#include <memory>

#include "core/BaseEventArgs.h"
#include "core/TimerEvent.h"
#include "data/player/Player.h"
#include "data/tables/GameEnums.h"
#include "data/tables/PropConfig.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class MyText;
class VideoLoadItem;

class UIMainPageVedioBtn_Money : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UIMainPageVedioBtn_Money>& b);

  // Reads the records again and shows the view of their state; isReset ends a running buff.
  void InitData(bool isReset);

  PropType _propType = PropType::none;
  float _showTime = 0.f;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void ShowVedioBtn();
  void OnShowStep();
  void ShowViews(bool inUse);
  void StartCountdown();
  void OnCountdownTick();
  void OnSelfBtnClick();
  void PlayVideo();
  void OnVideoResult(bool success);
  void StartBuff();
  void UsePropStateChange(BaseEventArgs& args);
  static std::shared_ptr<PropUse> LastInUse(const SharedList<PropUse>& list, PropType type);
  static void Stop(Foundation::TimerEvent& timer);

  engine::Handle<engine::SceneObject> _notUseGo;
  engine::Handle<engine::SceneObject> _useGo;
  engine::Handle<MyText> _timeText_notUse;
  engine::Handle<MyText> _timeText_Use;
  engine::Handle<VideoLoadItem> _vidioLoadItem;
  engine::Handle<engine::Button> _selfBtn;
  engine::Vector3 _curPos;
  std::shared_ptr<PropUse> _selfData;
  std::shared_ptr<PropConfig> _propConfig;
  std::shared_ptr<PropUse> _selfData_other;
  std::shared_ptr<PropConfig> _propConfig_other;
  Foundation::TimerEvent _timerEvent;
  bool _listening = false;
};
