/*
 * Control passes from awake through a timer to ShowAd, and from the ad's answer to OnAdResult;
 * each deferred step resolves a handle first and does nothing once the popup is gone.
 */
#include "windows/popups/UIInterVideoPop.h"

#include "core/Timer.h"
#include "engine/core/Handle.h"
#include "engine/time/Time.h"
#include "platform/IAAMgr.h"
#include "ui/UIController.h"

void UIInterVideoPop::awake() {
  engine::Time::setTimeScale(0.f);
  Foundation::Timer* timers = Foundation::Timer::Instance();
  if (!timers) return;
  if (_startTimer) timers->DestroyTimer(_startTimer, false);
  engine::Handle<UIInterVideoPop> self(this);
  _startTimer = timers
                    ->Register(kTimerKey, kWaitSeconds, 0, true,
                               [self](std::vector<std::any>&) {
                                 if (UIInterVideoPop* popup = self.get()) popup->ShowAd();
                               })
                    .AddTo(&sceneObject());
}

void UIInterVideoPop::ShowAd() {
  _startTimer = {};
  engine::Handle<UIInterVideoPop> self(this);
  IAAMgr::Instance()->ShowInterVideo([self](bool) {
    if (UIInterVideoPop* popup = self.get()) popup->OnAdResult();
  });
}

void UIInterVideoPop::OnAdResult() {
  engine::Time::setTimeScale(1.f);
  if (UIController* ui = UIController::getInstance()) ui->CloseWindowByType<UIInterVideoPop>();
  // The callback leaves the field before it runs, so a second answer finds nothing to call and a
  // callback set from inside the call is kept.
  auto onClose = std::move(_onClose);
  _onClose = nullptr;
  if (onClose) onClose();
}
