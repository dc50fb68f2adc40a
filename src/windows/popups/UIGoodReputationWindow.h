#pragma once
// The rate-us popup the battle opens after a level when its rating rules allow. It pauses the game while
// it shows and counts as asked; a star or the confirm button answers 5 and asks for the store's review
// prompt, the close button or the backdrop answers 0. Every close gives the time back.
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "core/TimerEvent.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/MyButton.h"
#include "ui/UIPopup.h"

namespace engine {
template <class T>
class Binder;
}

class UIGoodReputationWindow : public UIPopup {
 public:
  static constexpr float kFillInterval = 0.3f;
  static constexpr float kBlinkFade = 0.4f;
  static constexpr float kBlinkPause = 0.5f;

  static void Bind(engine::Binder<UIGoodReputationWindow>& b);
  void InitWindow(const std::any& arg) override;
  void InitPopup() override {}

  // A star was chosen, 0 for the first.
  void OnStarBtnClick(int index);
  // The star intro: the stars fill one by one, then blink; on real time, as the game is paused.
  void PlayStarAnim();
  void OnCloseBtnClick();
  void OnConfirmBtnClick();

  engine::Handle<engine::RectTransform> _bg;
  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<MyButton> _closeBtn;
  std::shared_ptr<engine::Sprite> _hadStarImg;
  std::shared_ptr<engine::Sprite> _notStarImg;
  std::vector<engine::Handle<MyButton>> _starList;
  engine::Handle<MyButton> _confirmBtn;

 protected:
  void awake() override;

 private:
  void FillStep();
  void StopBlink();
  engine::Routine Blink();
  void SetAnswer(int answer);

  std::vector<engine::Handle<engine::Image>> _starImgList;
  Foundation::TimerEvent _startTimer;
  int _fillCounter = -1;
  std::optional<engine::RoutineHandle> _imageSeq;
};
