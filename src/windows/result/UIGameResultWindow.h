#pragma once
// The boss result window: the level's coins, its diamonds or the skill the next level unlocks, where the
// player stands on the leaderboard, and a dial whose swinging wheel picks the coin multiplier a rewarded
// video pays. One reward per opening; every close raises Event_Close_ResultWindow once, so the road
// moves on one level whichever way the window goes.
#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/GameOverData.h"
#include "core/Listener.h"
#include "core/Long2.h"
#include "data/tables/Map.h"
#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}
class BaseEventArgs;

class UIGameResultWindow : public UIWindow {
 public:
  static constexpr int kSectorCount = 7;
  static constexpr float kGainDelaySeconds = 2.5f;
  static constexpr float kMoveSeconds = 0.375f;
  static constexpr float kSwingAngle = -27.f;
  static constexpr float kSwingSeconds = 1.f;
  static constexpr int kFlyInAboveLevel = 5;
  static constexpr int kPercentTextId = 67;
  static constexpr int kSkillTextId = 103;
  static constexpr int kDiamondTextId = 104;

  // The sector under a wheel turned by `degrees` about the screen axis (any angle; taken modulo 360).
  static int SectorOf(float degrees);
  // The multipliers of the sectors from the table's text, and each label's text. Missing sectors pay
  // x1 and extra numbers are ignored.
  struct Sectors {
    std::array<int, kSectorCount> times{};
    std::array<std::string, kSectorCount> labels;
  };
  static Sectors ParseSectors(const std::string& trunRewardTimes);
  // "70.0%" for the player third of ten; 100.0% when the player is not on the board.
  static std::string BeatenShare(int playerIndex, int rows);

  static void Bind(engine::Binder<UIGameResultWindow>& b);
  void Open() override;
  // arg: the level's result, a std::shared_ptr<GameOverData>; anything else leaves the window as it is.
  void InitWindow(const std::any& arg) override;
  // Before the gain button shows the key does nothing; after, it takes the plain reward.
  bool OnBackKey() override;

  void OnVedioBtnClick();
  void OnGainBtnClick();
  void OnRemoveAdBtnClick();

  int nowWeightId = 0;
  Foundation::Long2 nowMoney;

 protected:
  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  // What one opening pays; shared with the ad's answer, which may come after the window is gone.
  struct Reward {
    Foundation::Long2 money;
    Foundation::Long2 diamonds;
    bool isUnlockSkill = false;
    std::array<int, kSectorCount> times{};
    bool paid = false;
    bool closed = false;
  };

  void FillLeaderboard();
  void FillRewards();
  void FillSectors();
  void ShowRemoveAdButton();
  void OnNoAllAds(BaseEventArgs& args);
  float WheelAngle() const;
  engine::Vector3 WorldOf(const engine::Handle<engine::Image>& image) const;
  // Pays once, then closes.
  static void TakeReward(const std::shared_ptr<Reward>& reward, int moneyTimes, engine::Vector3 moneyFrom,
                         engine::Vector3 diamondFrom);
  // Raises the close event once; closes the window too unless it is closing already.
  static void CloseOnce(const std::shared_ptr<Reward>& reward, bool closeWindow);

  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<MyText> _descText;
  engine::Handle<engine::Image> _skillIcon;
  engine::Handle<engine::SceneObject> _diamondGo;
  engine::Handle<MyText> _diamondText;
  engine::Handle<engine::Image> _diamondImg;
  engine::Handle<MyText> _moneyText;
  engine::Handle<engine::Image> _moneyImg;
  engine::Handle<MyButton> _vedioBtn;
  engine::Handle<MyText> _btnMoneyText;
  engine::Handle<MyButton> _gainBtn;
  engine::Handle<engine::SceneObject> _unlockSkillGo;
  engine::Handle<MyText> _rewardDescText;
  engine::Handle<MyText> _skillName;
  engine::Handle<engine::RectTransform> _trunRectTrans;
  std::vector<engine::Handle<MyText>> _trunItemTexts;
  engine::Handle<MyButton> _removeAdBtn;
  std::shared_ptr<GameOverData> _resultData;
  engine::Tween _idleSpinAnim;
  int _weightId = 0;
  std::vector<int> _trunTableTimes;
  Foundation::Long2 _rewardMoney;
  std::shared_ptr<Map> _curMap;
  std::shared_ptr<Map> _nextMap;
  bool _isUnlockSkill = false;

  std::shared_ptr<Reward> _reward;
  std::string _btnMoneyShown;
};
