/*
 * Drives the player through the opening guide as a chain of steps, with the guide controller
 * holding which step is current. The controller calls a step's override, which shows its elements,
 * points the finger and then leaves; the step ends later, in a button handler, an event handler or
 * a queued wait. That code marks the step over and asks the controller for the current one again,
 * which moves the chain on. The finger, the lifted element, the click hint and its timer are
 * shared by the steps, so a step that ends has to put them back. Steps that stop game time rely on
 * the handler of the expected action to start it again.
 */
#pragma once
// The reduced page a new player sees until the guide's cannon step is done: the counters, the level
// strip, the skill bar, the cannon and power panels, the next-cannon button and the bomb button, revealed
// one by one by the guide's steps, which run here. The rows in the panels reach the page only by events.
// Every wait and delayed call of the steps is owned by the page and ends with it.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "core/BaseEventArgs.h"
#include "core/Listener.h"
#include "data/tables/Ball.h"
#include "data/tables/GameEnums.h"
#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mainpage/shared/FlyInTargets.h"
#include "mainpage/shared/MainPageEvents.h"
#include "mainpage/shared/MainPageGuideSteps.h"
#include "ui/MyText.h"
#include "ui/RedDotItem.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIDepth.h"
#include "ui/UIPage.h"

class UIMainPageTopLvItem;
class UIMainPageTip;
class UIFXClickMapModel_Bg;

class UIMainPageGuide : public UIPage, public FlyInTargets, public MainPageGuideSteps {
 public:
  static constexpr int kSkillsPerRow = 8;
  static constexpr int64_t kVibrateMs = 100;
  static constexpr int kVibrateAmplitude = 110;
  // Background clicks that end step 101. OnBgClick counts first and compares afterwards, so the
  // fifth click itself ends the step.
  static constexpr int kClicksToFinishMap = 5;
  // Seconds without a background click before the click hint comes back during step 101; also the
  // delay used after the skill of step 102.
  static constexpr float kReshowSeconds = 3.f;
  static constexpr int kLiftOrder = 15;
  // Has to stay above kLiftOrder (16 over 15), otherwise the lifted button would cover the finger
  // pointing at it.
  static constexpr int kFingerOrder = 16;

  static void Bind(engine::Binder<UIMainPageGuide>& b);
  void InitPage(const std::any& args) override;

  engine::Image* MoneyTrans() const { return _moneyImg.get(); }
  engine::Image* DiamondTrans() const { return _diamondImg.get(); }
  int LastLv() const { return _lastLv; }
  void SetLastLv(int lv) { _lastLv = lv; }

  // Where the effect facade's fly-ins land; the guide page has no reward box.
  bool IsMainPage() const override { return false; }
  engine::RectTransform* MoneyImg() const override;
  engine::RectTransform* DiamondImg() const override;
  // Callers have to expect null here, unlike a page that has the box.
  engine::RectTransform* BoxImg() const override { return nullptr; }
  void SetMoneyBgOrder(int order) override;
  void SetDiamondBgOrder(int order) override;

  // The steps, started by the guide controller.
  void PlayGuideClickMap_101(std::function<void()> callback) override;
  void PlayGuideClickKill_102() override;
  void PlayGuideUnlockBattery_103() override;
  void PlayGuideOpenPopup_201() override;
  void PlayGuideOpenBatteryPanel_202() override;
  void PlayGuideUpBattery_203() override;
  void PlayGuidePopupUnlickBattery_204() override;
  void PlayGuideUpPower_205() override;
  void PlayGuideOpenAllUI_301() override;
  void PlayGuideUseBoomProp_302() override;

  void InitSkillScrllView();
  // The step code passes true when step 203 or 103 needs its row in the list, and otherwise
  // whether an earlier step is complete.
  void InitBatteryScrollView(bool isAll);
  void InitPowerScrollView(bool isAdd);
  void InitBatteryRedDot();
  void ItemInitData();
  void SetNextBatteryProgress();
  void ShowBuffTip(PropType type);
  // Gives a restored save the contents of its bought packs; owned cannons keep their level.
  void RecoverShopPackage();

  // Button handlers.
  void OnSettingBtnClick();
  void OnClosePanelBtnClick();
  void OnUnfoldBtnClick();
  void OnBatteryBtnClick();
  void OnPowerBtnClick();
  void OnBeToUnlockBtnClick();
  void OnBoomVedioBtnClick();
  void OnBgClick();

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  // A condition and what to do once it holds. The closures capture the page as a plain pointer,
  // which works because the list storing them is a member and dies with the page.
  struct Wait {
    std::function<bool()> ready;
    std::function<void()> then;
  };

  // Creation.
  void FitTopBar();
  void BindButtons();
  void AddListeners();
  void RemoveListeners();
  void Listen(EnumEventType type, void (UIMainPageGuide::*handler)(BaseEventArgs&));

  // Counters.
  void UpdateMoney(BaseEventArgs&);
  void UpdateDiamond(BaseEventArgs&);
  void ShowMoneyText();
  void ShowDiamondText();
  // running selects one of the page's bool fields through a pointer to member, so a single body
  // can serve bars that keep separate flags.
  void Pulse(UIDepth* bar, bool UIMainPageGuide::*running, float up, float down);
  void PlayUnlockBtnAnim();
  void StopUnlockBtnAnim();
  void PickNextBall();

  // Step reactions.
  void OnGameStart(BaseEventArgs& args);
  void OnMainPageClickGuide(BaseEventArgs& args);
  void OnMainPageUseSkill(BaseEventArgs&);
  void OnMainPageUnlockBattery(BaseEventArgs&);
  void OnMainPageUpgradeBattery(BaseEventArgs&);
  void OnCloseAimAtWin(BaseEventArgs&);
  void OnMainPageUpgradePower(BaseEventArgs&);
  void OnShowBuffTip(BaseEventArgs& args);
  void OnNextCheckPoint(BaseEventArgs&);
  void OnGameWinNextLv(BaseEventArgs&);
  void OnUnlockSkill(BaseEventArgs&);
  void HideBossBanner();

  // Shared pieces of the steps.
  void PlayCurrentGuide();
  void GuideClick(engine::Transform* target);
  void PlayFingerGoAnim();
  void HideFinger();
  void Lift(engine::SceneObject* element);
  void RemoveLift();
  // Takes a plain function pointer, so callers can pass only lambdas without captures; everything
  // the panel needs must come from the window itself.
  void OpenGuideWindow(void (*showPanel)(class UIGuideWindow&));
  void CloseGuideWindow();
  void ShowClickMapAgain();
  void ShowClickMapAgainAfter(float seconds);
  void DestoryClickBgTimer();
  void CloseClickMap();
  void StartLevel2Wait();
  void StartLevel5Wait();
  // Plays the current step 2 s after the money first covers the first cannon's price; no step starts it.
  void WaitOpenBatteryPanel();
  void WaitFor(std::function<bool()> ready, std::function<void()> then);
  // The steps leave unscaled at false, so a handler that ends a pause sets the time scale back to
  // 1 before it schedules its gap.
  void After(float seconds, std::function<void()> then, bool unscaled = false);
  void SlideUp(engine::RectTransform* rect, std::function<void()> arrived);
  void ShowPowerPanelForGuide();
  void HandOverToMainPage();
  void SetSettingUsable(bool usable);
  static void Analytics(const char* value);

  // Template fields.
  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<engine::RectTransform> _topRect;
  engine::Handle<UIDepth> _moneyBg;
  engine::Handle<engine::Image> _moneyImg;
  engine::Handle<engine::Text> _moneyText;
  engine::Handle<UIDepth> _diamondBg;
  engine::Handle<engine::Image> _diamondImg;
  engine::Handle<engine::Text> _diamondText;
  engine::Handle<engine::Button> _settingBtn;
  engine::Handle<MyText> _bornText;
  engine::Handle<engine::SceneObject> _skillPanel;
  engine::Handle<ScrollRectEx> _scrollViewEx;
  engine::Handle<engine::SceneObject> _batteryUpPanel;
  engine::Handle<ScrollRectEx> _scrollViewEx_Battery;
  engine::Handle<engine::SceneObject> _powerUpPanel;
  engine::Handle<ScrollRectEx> _scrollViewEx_Power;
  engine::Handle<engine::SceneObject> _btnPanel;
  engine::Handle<engine::Button> _batteryBtn;
  engine::Handle<engine::Button> _powerBtn;
  engine::Handle<RedDotItem> _powerBtn_redDot;
  engine::Handle<engine::Button> _closePanelBtn;
  engine::Handle<engine::Button> _unfoldBtn;
  engine::Handle<engine::SceneObject> _fingerGo;
  engine::Handle<engine::SceneObject> _selectGo_Battery;
  engine::Handle<engine::SceneObject> _selectGo_Power;
  engine::Handle<RedDotItem> _beToUnlock_redDot;
  engine::Handle<RedDotItem> _beToUnlock_redDot2;
  engine::Handle<engine::Button> _beToUnlockBtn;
  engine::Handle<engine::SceneObject> _beToUnlockGo;
  engine::Handle<engine::Image> _beUnlockIcon;
  engine::Handle<engine::Image> _beUnlockMask;
  engine::Handle<engine::RectTransform> _unlockBtnRect;
  engine::Handle<engine::SceneObject> _unlockBtnDescGo;
  engine::Handle<engine::Text> _beUnlockProcessText;
  engine::Handle<engine::Button> _boomBtn_boom;
  engine::Handle<engine::RectTransform> _bossFightTran;
  engine::Handle<engine::Image> _bossFightTranImg;
  engine::Handle<engine::SceneObject> _buffTipsGo;
  engine::Handle<engine::Image> _buffIcon;
  engine::Handle<engine::Text> _buffDescText;
  engine::Handle<UIMainPageTip> _uIMainPageTip;
  engine::Handle<engine::SceneObject> _TipContenGo;
  engine::Handle<UIMainPageTopLvItem> _leftLvItem;
  engine::Handle<UIMainPageTopLvItem> _centerLvItem;
  engine::Handle<UIMainPageTopLvItem> _rightItem;
  engine::Handle<UIMainPageTopLvItem> _secRightItem;

  // State.
  engine::Sequence _sequenceUnlockBtDT;
  // Set by the first battle start, so that later battle starts don't play the current step again.
  bool _isStartGuide = false;
  // Copied at battle start, so the hint can be placed later without reading the map's transform
  // again. Valid only while _hasMapPos is true.
  engine::Vector3 _mapPos;
  engine::Handle<engine::Transform> _mapTrans;
  bool _hasMapPos = false;
  int _itemCount = 0;
  std::shared_ptr<Ball> _nextBall;
  // The sorting component of the one element lifted at present, empty when none is. Lift and
  // RemoveLift are its only writers in the steps.
  engine::Handle<UIDepth> _uiDepth;
  // Set when a battle starts at exactly level 2. The level-2 wait needs it because reaching the
  // level is not enough: the battle must have begun.
  bool _isStartLv2 = false;
  engine::DateTime _clickBgTime{};
  // The single pending return of the click hint; starting a new one kills the old one.
  engine::Tween _showClickBgNoBgTimer;
  engine::Handle<UIFXClickMapModel_Bg> _fxClickMapWin;
  int _lastLv = 0;
  int _clickNum = 0;
  engine::Sequence _sequenceFinger;
  bool _isChangingMoney = false;
  bool _isChangingDiamond = false;
  // True from the start of the power panel's slide until the delayed call after it. It keeps a
  // second slide from starting midway and taking a wrong resting position.
  bool _isAnim_UpPower = false;
  engine::Sequence _bossBlink;
  // Set once the main page takes over, so that a further unlock event can't open it a second time.
  bool _handedOver = false;
  // A continuation may play the next step at once, and steps such as 203 and 301 add a wait of
  // their own, so code that walks this list must allow it to grow during a call.
  std::vector<Wait> _waits;

  struct Subscription {
    EnumEventType type;
    Listener listener;
  };
  std::vector<Subscription> _listeners;
};
