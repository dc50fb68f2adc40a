#pragma once
// What the air vehicles earned while the game was closed, opened by the start-up over the main page after
// a long enough absence. The plain income is taken from a button that shows after 2 s, or the income
// times the video multiplier after a rewarded video. Either pays through the coin fly-in and closes.
#include <any>

#include "core/Long2.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/UIWindow.h"

class BaseEventArgs;

namespace engine {
template <class T>
class Binder;
}

class UIOfflineWindow : public UIWindow {
 public:
  static constexpr float kGainDelaySeconds = 2.f;
  static constexpr int kTimeTextId = 70;

  static void Bind(engine::Binder<UIOfflineWindow>& b);
  void InitWindow(const std::any& arg) override;

  void OnGainBtnClick();
  void OnVideoBtnClick();
  void OnRemoveAdBtnClick();

  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<engine::Image> _moneyImg;
  engine::Handle<MyText> _moneyText;
  engine::Handle<engine::Image> _diamondImg;
  engine::Handle<MyText> _diamondText;
  engine::Handle<MyText> _timeText;
  engine::Handle<MyButton> _videoBtn;
  engine::Handle<MyButton> _gainBtn;
  engine::Handle<MyButton> _removeAdBtn;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnNoAllAds(BaseEventArgs& args);
  void ShowRemoveAdButton(bool shown);
  // Both rewards, each multiplied; the window closes with the first.
  void TakeRewards(int times);
  void RewardMoney(int times);
  void RewardDiamond(int times);
  void CloseWindow();

  int _adTimes = 1;
  Foundation::Long2 _rewardMoney;
  Foundation::Long2 _rewardDiamond;
  // One reward per opening: a second tap, or a late video reply after a tap, pays nothing more.
  bool _rewarded = false;
};
