#pragma once
// The main page, which is also the battle's head-up display: the currency counters and the window
// buttons of the top bar, the level strip (or the activity bar while an activity runs), the buff tip and
// the boss warning, and the bottom area with the tabs and the skill bar. Every element is set by the
// template; the page binds its buttons and its 25 listeners when it is created, before InitPage.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseEventArgs.h"
#include "core/Listener.h"
#include "core/TimerEvent.h"
#include "data/player/Player.h"
#include "data/tables/Ball.h"
#include "data/tables/GameEnums.h"
#include "engine/animation/Tween.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "mainpage/shared/FlyInTargets.h"
#include "mainpage/shared/MainPageEvents.h"
#include "ui/MyText.h"
#include "ui/RedDotItem.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIDepth.h"
#include "ui/UIPage.h"

class UIMainPageTopLvItem;
class UIMainPageTip;

class UIMainPage : public UIPage, public FlyInTargets {
  static engine::RectTransform* RectOf(const engine::Handle<engine::Image>& image) {
    return image ? image->sceneObject().rectTransform() : nullptr;
  }

 public:
  static constexpr float kDesignHeight = 1920.f;
  static constexpr float kBannerRoom = 170.f;  // the bottom area's lift while banner ads may show
  static constexpr int kSkillsPerRow = 8;
  static constexpr int64_t kVibrateMs = 80;
  static constexpr int kVibrateAmplitude = 160;
  static constexpr float kFingerPause = 0.3f;  // between the guide finger's taps

  static void Bind(engine::Binder<UIMainPage>& b);
  void InitPage(const std::any& args) override;

  // Fly-in targets of the coin, diamond and box effects.
  engine::Image* MoneyTrans() const { return _moneyImg.get(); }
  engine::Image* DiamondTrans() const { return _diamondImg.get(); }
  engine::Image* BoxTrans() const { return _boxImg.get(); }
  engine::Button* ShopBtnTrans() const { return _shopBtn.get(); }
  CurrentBtnType DownBtnType() const { return _currentBtnType; }
  int LastLv() const { return _lastLv; }
  void SetLastLv(int lv) { _lastLv = lv; }
  int SkillRowCount() const { return _itemCount; }

  // Where the effect facade's fly-ins land.
  bool IsMainPage() const override { return true; }
  engine::RectTransform* MoneyImg() const override { return RectOf(_moneyImg); }
  engine::RectTransform* DiamondImg() const override { return RectOf(_diamondImg); }
  engine::RectTransform* BoxImg() const override { return RectOf(_boxImg); }

  // Values below 2 become 1: the bar draws with the page again.
  void SetMoneyBgOrder(int order) override;
  void SetDiamondBgOrder(int order) override;
  void SetPropBtnBg(int order);
  engine::Transform* GetPropBtnClick() const;
  // The build-piece fly-in; the text keeps the old count until the pieces arrive.
  void PlayAddGetBuidlPieceAnim();
  void ShowBuffTip(PropType type);
  engine::Vector3 GetLvItemVec(int index) const;
  // The strip's cells are redrawn in place; nothing calls these.
  void ItemMoveAnimation() { ItemInitData(); }
  void CheckItemData() {}
  void PlayGuideUnlockBattery_103() {}

  // Button handlers the template binds.
  void OnActivityBtnClick();
  void OnBackActivityBtnClick();
  void OnBatteryBtnClick();
  void OnPMBgClick();

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  // Creation.
  void FitTopBar();
  void BindButtons();
  void AddListeners();
  void RemoveListeners();
  void Listen(EnumEventType type, void (UIMainPage::*handler)(BaseEventArgs&));

  // The top bar and its buttons.
  void OnRankingBtnClick();
  void OnTaskBtnClick();
  void OnSettingBtnClick();
  void OnShopBtnClick();
  void OnAddDiamondBtnClick();
  void OnSkinBtnClick();
  void OnRemoveAdsBtnClick();
  void OnBuildBtnClick();
  void SlideOut();
  void SlideIn();
  void CountOnlineTime();

  // Counters.
  void UpdateMoney(BaseEventArgs&);
  void UpdateDiamond(BaseEventArgs&);
  void UpdatePiece(BaseEventArgs&);
  void ShowMoneyText();
  void ShowDiamondText();
  void ShowPieceText();
  void SetBgOrder(UIDepth* depth, int order);

  // Badges and the next-cannon shortcut.
  void InitTaskBtnRedHot(BaseEventArgs&);
  void InitBatteryRedDot();
  void CheckTabBadges();
  void OnUnlockBattery(BaseEventArgs&);
  void OnMainPageUpgradeBattery(BaseEventArgs&);
  void RefreshNextCannon();
  void SetNextBatteryProgress();
  void PlayUnlockBtnAnim();
  void StopUnlockBtnAnim();
  void OnWatchAdsGetConis(BaseEventArgs&);
  void OnActivityEnd(BaseEventArgs&);
  void OnItemAnim(BaseEventArgs&);

  // Bottom area.
  void OnDownBtnClick(BaseEventArgs& args);
  void OnUnfoldBtnClick();
  void OnClosePanelBtnClick();
  void OnBeToUnlockBtnClick();
  void RaiseDownBtnClick(CurrentBtnType type);
  // Calls back on the first frame with no tab open.
  engine::Routine WaitforCurBtnType(std::function<void()> callback);
  void PlaceBottomArea();
  void OnRemoveAllAds(BaseEventArgs&);
  void OnRemoveAds(BaseEventArgs&);
  void OnUnlockSkill(BaseEventArgs&);
  void OnPurgeDataEnd(BaseEventArgs&);
  void RebuildSkillBar();

  // Level strip.
  void InitLvScollList();
  void ItemInitData();
  void OnGameWinNextLv(BaseEventArgs&);

  // Guide hooks.
  void OnMainPageClickGuide(BaseEventArgs& args);
  void OnGameStartGuide(BaseEventArgs& args);
  void GuideClick(engine::Transform* target);
  void PlayFingerGoAnim();

  // Announcements.
  void OnShowBuffTip(BaseEventArgs& args);
  void OnNextCheckPoint(BaseEventArgs&);
  void HideBossBanner();
  void OnGameStart(BaseEventArgs&) {}

  // Activity bar.
  void OnChangeGameModel(BaseEventArgs& args);
  void InitGameModel(GameModel model);
  void InitActivityTimer();
  void OnActivityTick();
  void InitActivityProgress(bool showFx);
  void OnActivityProgressUpgrade(BaseEventArgs&);
  void ShowActivityTime(int rest);
  void PlayCountDownAnim(int restTime, std::function<void()> callback);
  void EndActivityRun();
  void DestoryActivityTimer();

  // Template fields.
  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<engine::RectTransform> _topRect;
  engine::Handle<UIDepth> _moneyBg;
  engine::Handle<engine::Image> _moneyImg;
  engine::Handle<engine::Text> _moneyText;
  engine::Handle<UIDepth> _diamondBg;
  engine::Handle<engine::Image> _diamondImg;
  engine::Handle<engine::Text> _diamondText;
  engine::Handle<engine::Button> _addDiamondBtn;
  engine::Handle<UIDepth> _pieceBg;
  engine::Handle<engine::Image> _pieceImg;
  engine::Handle<engine::Text> _pieceText;
  engine::Handle<engine::Button> _addPieceBtn;
  engine::Handle<engine::Button> _settingBtn;
  engine::Handle<engine::Button> _taskBtn;
  engine::Handle<RedDotItem> _taskBtn_redDot;
  engine::Handle<engine::Button> _rankingBtn;
  engine::Handle<engine::Button> _shopBtn;
  engine::Handle<RedDotItem> _shopBtn_redDot;
  engine::Handle<MyText> _bornText;
  engine::Handle<engine::Button> _skinBtn;
  engine::Handle<engine::Button> _buildBtn;
  engine::Handle<RedDotItem> _buildBtn_redDot;

  engine::Handle<engine::RectTransform> _lvBoxs;
  engine::Handle<UIMainPageTopLvItem> _leftLvItem;
  engine::Handle<UIMainPageTopLvItem> _centerLvItem;
  engine::Handle<UIMainPageTopLvItem> _rightItem;
  engine::Handle<UIMainPageTopLvItem> _secRightItem;

  engine::Handle<engine::SceneObject> _activityGo;
  engine::Handle<engine::Image> _activityTitleImg;
  engine::Handle<engine::Slider> _activitySlider;
  engine::Handle<engine::Text> _progressText_slider;
  engine::Handle<engine::Image> _boxImg;
  engine::Handle<engine::Text> _progressNumText;
  engine::Handle<engine::Text> _timeText_activity;
  engine::Handle<engine::Image> _countDownImg;
  std::vector<std::shared_ptr<engine::Sprite>> _countDownSpriteList;

  engine::Handle<engine::RectTransform> _downRect;
  engine::Handle<UIDepth> _propBtn;
  engine::Handle<ScrollRectEx> _scrollViewEx;
  engine::Handle<engine::SceneObject> _fingerGo;
  engine::Handle<engine::Button> _unfoldBtn;
  engine::Handle<engine::SceneObject> _btnPanel;
  engine::Handle<RedDotItem> _powerBtn_redDot;
  engine::Handle<RedDotItem> _batteryBtn_redDot;
  engine::Handle<RedDotItem> _propBtn_redDot;
  engine::Handle<engine::Button> _closePanelBtn;
  engine::Handle<engine::Button> _removeAdsBtn;
  engine::Handle<RedDotItem> _activityBtn_redDot;

  engine::Handle<RedDotItem> _beToUnlock_redDot;
  engine::Handle<engine::Button> _beToUnlockBtn;
  engine::Handle<engine::SceneObject> _beToUnlockGo;
  engine::Handle<engine::Image> _beUnlockIcon;
  engine::Handle<engine::Image> _beUnlockMask;
  engine::Handle<engine::Text> _beUnlockProcessText;
  engine::Handle<engine::SceneObject> _unlockBtnDescGo;
  engine::Handle<engine::RectTransform> _unlockBtnRect;
  engine::Handle<RedDotItem> _beToUnlock_redDot2;

  engine::Handle<engine::RectTransform> _bossFightTran;
  engine::Handle<engine::Image> _bossFightTranImg;
  engine::Handle<UIDepth> _uiDepth;

  engine::Handle<engine::SceneObject> _buffTipsGo;
  engine::Handle<engine::CanvasGroup> _buffTipsCG;  // the template's; the tip fades by its animation
  engine::Handle<engine::Image> _buffIcon;
  engine::Handle<engine::Text> _buffDescText;
  engine::Handle<UIMainPageTip> _uIMainPageTip;
  engine::Handle<engine::SceneObject> _TipContenGo;
  engine::Handle<engine::SceneObject> _spineBg;  // the template's; the tip's animation draws its own

  // State.
  int _itemCount = 0;
  CurrentBtnType _currentBtnType = CurrentBtnType::None;
  int _lastBtnType = 0;
  std::vector<engine::Vector3> _lvBoxVecs;
  int _lastLv = 0;
  std::shared_ptr<Ball> _nextBall;
  engine::Sequence _sequenceUnlockBtDT;
  engine::Handle<engine::Transform> _mapTrans;
  engine::Vector3 _mapTransVec;
  bool _isChangingMoney = false;
  bool _isChangingDiamond = false;
  engine::Sequence _sequenceFinger;
  engine::Sequence _bossBlink;
  Foundation::TimerEvent _activityTimer;
  float _resetTime_activity = 0.f;
  std::shared_ptr<ActivityPlayer> _activityPlayer;
  int _currentSpriteIndex = 0;
  bool _isPlayingCountDownAnim = false;
  // The text last written to each counter, so that an unchanged value writes nothing.
  std::string _shownMoney;
  std::string _shownDiamond;

  struct Subscription {
    EnumEventType type;
    Listener listener;
  };
  std::vector<Subscription> _listeners;
};
