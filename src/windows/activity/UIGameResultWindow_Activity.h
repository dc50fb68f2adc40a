#pragma once
// The result of an activity run: the player's rank and kills, the best rival, the progress box reached
// and its reward, taken once or doubled by a video. Closing returns the battle to the normal mode, once
// per opening whichever way the window goes.
#include <any>
#include <memory>

#include "core/Long2.h"
#include "data/tables/ActivityRewardConfig.h"
#include "data/tables/GameEnums.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UIGameResultWindow_Activity : public UIWindow {
 public:
  static constexpr float kGainDelaySeconds = 2.5f;
  static constexpr float kMoveSeconds = 0.375f;
  static constexpr int kRivalNameWidth = 10;

  static void Bind(engine::Binder<UIGameResultWindow_Activity>& b);
  // The argument is not used: the run is the battle's current activity.
  void InitWindow(const std::any& arg) override;
  // Before the gain button shows the key does nothing; after, it takes the plain reward.
  bool OnBackKey() override;

  void OnVedioBtnClick();
  void OnGainBtnClick();

 protected:
  void awake() override;

 private:
  // What one opening pays; shared with the ad's answer, which may come after the window is gone.
  struct Reward {
    Foundation::Long2 money;
    Foundation::Long2 diamond;
    Foundation::Long2 suiPian;
    CoinType suiPianType = CoinType::suiPian;
    bool paid = false;
    bool closed = false;
  };

  void FillRun();
  void FillReward();
  static void TakeReward(const std::shared_ptr<Reward>& reward, int times, engine::Vector3 moneyFrom,
                         engine::Vector3 diamondFrom);
  // The way back to the normal mode, once; closes the window too unless it is closing already.
  static void CloseOnce(const std::shared_ptr<Reward>& reward, bool closeWindow);

  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<MyButton> _vedioBtn;
  engine::Handle<MyButton> _gainBtn;
  engine::Handle<engine::Text> _selfRankText;
  engine::Handle<engine::SceneObject> _firstGo;
  engine::Handle<MyText> _nameText_first;
  engine::Handle<MyText> _killText_first;
  engine::Handle<MyText> _descText;
  engine::Handle<MyText> _killText_player;
  engine::Handle<engine::Image> _progressText_icon;
  engine::Handle<MyText> _progressText_player;
  engine::Handle<MyText> _diamondText;
  engine::Handle<MyText> _moneyText;
  engine::Handle<engine::Image> _suiPianIcon;
  engine::Handle<MyText> _suiPianText;
  std::shared_ptr<ActivityRewardConfig> _rewardConfig;
  Foundation::Long2 _money;
  Foundation::Long2 _diamond;
  Foundation::Long2 _suiPian;
  CoinType _suiPianType = CoinType::suiPian;

  std::shared_ptr<Reward> _reward;
};
