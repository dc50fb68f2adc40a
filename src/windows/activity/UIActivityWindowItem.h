#pragma once
// One row of the activity list: an activity of the player's record (art, name, dates or the time left
// in the day, rewards, tries left, the start button), or the placeholder after the last one.
#include <memory>
#include <string>

#include "core/TimerEvent.h"
#include "data/player/Player.h"
#include "data/tables/ActivityConfig.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/ScrollRectItem.h"

namespace engine {
template <class T>
class Binder;
}

class UIActivityWindowItem : public ScrollRectItem {
 public:
  static constexpr int kNewRunTextId = 192;
  static constexpr int kTriesLeftTextId = 195;
  static constexpr int kContinueTextId = 208;
  static constexpr int kPermanentFontSize = 33;

  static void Bind(engine::Binder<UIActivityWindowItem>& b);
  int Index() const override { return _index; }
  void SetIndex(int value) override;

  void OnStartBtnClick();
  void OnGotoShopBtnClick();

  // "#RRGGBB" (or with alpha); false, leaving `out` as it is, for anything else.
  static bool ParseColour(const std::string& text, engine::Color& out);
  // The dates as written, "y.m.d-y.m.d".
  static std::string DateSpan(const std::string& startTime, const std::string& endTime);

 protected:
  void awake() override;

 private:
  void Refill();
  void FillActivity();
  void FillRewards(const ActivityConfig& config);
  void FillTries(const ActivityConfig& config);
  void StartDayCountdown();
  void ShowTime();
  void CountDown();

  engine::Handle<engine::SceneObject> _haveGo;
  engine::Handle<engine::SceneObject> _notHaveGo;
  engine::Handle<engine::Image> _haveGoImg;
  engine::Handle<MyButton> _gotoShopBtn;
  engine::Handle<MyText> _nameText;
  engine::Handle<MyText> _timeText;
  engine::Handle<MyText> _descText;
  engine::Handle<MyText> _descText2;
  engine::Handle<engine::Image> _boxIcon;
  engine::Handle<MyText> _diamondText;
  engine::Handle<MyText> _moneyText;
  engine::Handle<engine::Image> _suiPianIcon;
  engine::Handle<MyText> _suiPianText;
  engine::Handle<MyText> _countText;
  engine::Handle<MyButton> _startBtn;
  engine::Handle<engine::SceneObject> _grayImg;
  engine::Handle<MyText> _startBtn_text;
  engine::Handle<engine::SceneObject> _redHot;
  engine::Handle<MyText> _startBtn_countText;
  engine::Handle<engine::Image> _fragmentImg;
  engine::Handle<MyText> _fragmentCountText;
  engine::Handle<engine::RectTransform> _selfRect;
  std::shared_ptr<ActivityPlayer> _data;
  std::shared_ptr<ActivityConfig> _config;
  int _restCD = 0;
  Foundation::TimerEvent _timer;
};
