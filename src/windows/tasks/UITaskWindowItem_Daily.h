#pragma once
// A daily task: claimed once for its reward, then once more for the same reward by a rewarded video.
#include "windows/tasks/UITaskRow.h"

class UITaskWindowItem_Daily : public UITaskRow {
 public:
  static constexpr float kFlipSeconds = 0.15f;
  static constexpr const char* kVideoTag = "againGain";

  static void Bind(engine::Binder<UITaskWindowItem_Daily>& b);
  void InitData() override;
  void OnGainBtnClick();
  void OnGainAgainBtnClick();

 protected:
  void SetClaimButtonsLive(bool live) override;

 private:
  // The card flip from the claim button to the claim-again button; `after` runs once at its end.
  void FlipToClaimAgain(std::function<void()> after);

  engine::Handle<engine::Transform> _center;
  engine::Handle<engine::Button> _gainAgainBtn;
};
