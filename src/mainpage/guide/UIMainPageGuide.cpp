/*
 * Runs the main page in its guided form: currency counters, skill, cannon and power lists,
 * announcements and the restoring of bought packs. awake wires buttons and events, InitPage sets
 * the visible panels from the guide steps already completed, and update refits the top bar and
 * starts waits whose condition has come true. Money and diamond events refresh the counters and
 * the unlock button, which both depend on the player's balance and on _nextBall. Callbacks that
 * can come late go through handles, so they do nothing once the page is gone.
 */
#include "mainpage/guide/UIMainPageGuide.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "battle/BattleEvents.h"
#include "core/AssetLoader.h"
#include "core/EventDispatcher.h"
#include "core/LogUtility.h"
#include "core/Long2.h"
#include "core/VibrationCtrl.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/BallMgr.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/MapMgr.h"
#include "data/tables/ShopGoodsMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/app/Screen.h"
#include "engine/math/Rect.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/template/TemplatePool.h"
#include "engine/text/Format.h"
#include "engine/ui/UiTweens.h"
#include "mainpage/levelstrip/UIMainPageTopLvItem.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/PageCommon.h"
#include "mainpage/standins/MainPageWindows.h"
#include "mainpage/tips/PageAnnouncements.h"
#include "mainpage/tips/UIMainPageTip.h"
#include "ui/EventTriggerListener.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"

namespace {

constexpr float kDesignHeight = 1920.f;
constexpr float kPulseScale = 1.4f;
constexpr float kMoneyPulseUp = 0.1f;
constexpr float kMoneyPulseDown = 0.05f;
constexpr float kDiamondPulseUp = 0.2f;
constexpr float kDiamondPulseDown = 0.1f;
constexpr int kLowestOwnOrder = 2;  // below it a bar draws with the page (order 1)

using Foundation::LogUtility;

// Dereferences the instance without a check, so the player manager has to exist before the page is
// used.
PlayerMgr& Players() {
  return *PlayerMgr::Instance();
}
Player& ThePlayer() {
  return PlayerMgr::Instance()->player();
}

void Check(const engine::Handle<RedDotItem>& dot) {
  if (RedDotItem* item = dot.get()) item->Check();
}

// An unset handle is skipped, so a template without some panel still works with the calls below.
void SetShown(const engine::Handle<engine::SceneObject>& go, bool shown) {
  if (engine::SceneObject* object = go.get()) object->setActive(shown);
}

template <class C>
void SetShown(const engine::Handle<C>& component, bool shown) {
  if (C* c = component.get()) c->sceneObject().setActive(shown);
}

template <class C>
engine::RectTransform* RectOf(const engine::Handle<C>& component) {
  C* c = component.get();
  return c ? c->sceneObject().rectTransform() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- creation

void UIMainPageGuide::awake() {
  FitTopBar();
  BindButtons();
  AddListeners();
}

// Runs the waits by polling: each entry has a condition to test and a step to run once when it
// holds.
void UIMainPageGuide::update() {
  FitTopBar();
  // A ready wait is taken out before it runs: the step it starts may add waits of its own.
  for (size_t i = 0; i < _waits.size();) {
    if (!_waits[i].ready()) {
      ++i;
      continue;
    }
    std::function<void()> then = std::move(_waits[i].then);
    // Erasing moves the next wait into slot i, so i isn't advanced: with A, B, C and B ready, C is
    // tested next at index 1. The size is read again on each turn, so a wait appended by the step
    // is tested in this same pass.
    _waits.erase(_waits.begin() + static_cast<std::ptrdiff_t>(i));
    then();
  }
}

void UIMainPageGuide::onDestroy() {
  RemoveListeners();
  _waits.clear();
  GameGuideCtrl* guide = GameGuideCtrl::Instance();
  // Clears the controller's pointer if it still refers to this page; if another page has
  // registered since, its entry must survive.
  if (guide && guide->MainPageGuide() == this) guide->SetMainPageGuide(nullptr);
}

void UIMainPageGuide::FitTopBar() {
  PageCommon::FitTopBar(_topRect.get(), kDesignHeight);
}

void UIMainPageGuide::BindButtons() {
  using PageCommon::BindClick;
  BindClick(*this, _settingBtn, &UIMainPageGuide::OnSettingBtnClick);
  BindClick(*this, _closePanelBtn, &UIMainPageGuide::OnClosePanelBtnClick);
  BindClick(*this, _unfoldBtn, &UIMainPageGuide::OnUnfoldBtnClick);
  BindClick(*this, _batteryBtn, &UIMainPageGuide::OnBatteryBtnClick);
  BindClick(*this, _powerBtn, &UIMainPageGuide::OnPowerBtnClick);
  BindClick(*this, _beToUnlockBtn, &UIMainPageGuide::OnBeToUnlockBtnClick);
  BindClick(*this, _boomBtn_boom, &UIMainPageGuide::OnBoomVedioBtnClick);
  // The background is a plain rectangle without a Button, so it gets a touch handler instead of a
  // click binding.
  if (engine::RectTransform* bg = _bgRect.get())
    PageCommon::BindTouch(*this, &bg->sceneObject(), &UIMainPageGuide::OnBgClick);
}

// Subscribes a member function through a handle and records the result, so RemoveListeners can
// undo it. Subscriptions made around this helper would not be removed with the page.
void UIMainPageGuide::Listen(EnumEventType type, void (UIMainPageGuide::*handler)(BaseEventArgs&)) {
  engine::Handle<UIMainPageGuide> self(this);
  Listener listener =
      EventDispatcher::Instance()->AddListener(type, Listener::lambda([self, handler](BaseEventArgs& args) {
                                                 if (UIMainPageGuide* page = self.get())
                                                   (page->*handler)(args);
                                               }));
  // Stores the listener that AddListener returned, since removal needs that value and not a newly
  // made lambda.
  _listeners.push_back({type, listener});
}

void UIMainPageGuide::AddListeners() {
  using E = EnumEventType;
  // The two currency events drive the counters and also the unlock button's progress.
  Listen(E::Event_Player_Money, &UIMainPageGuide::UpdateMoney);
  Listen(E::Event_Player_Diamond, &UIMainPageGuide::UpdateDiamond);
  Listen(E::Event_Guide_StartGuide, &UIMainPageGuide::OnGameStart);
  Listen(E::Event_Guide_MainPageClickGuide, &UIMainPageGuide::OnMainPageClickGuide);
  Listen(E::Event_MainPage_UseSkill, &UIMainPageGuide::OnMainPageUseSkill);
  Listen(E::Event_MainPage_UnlockBattery, &UIMainPageGuide::OnMainPageUnlockBattery);
  Listen(E::Event_MainPage_UpgradeBattery, &UIMainPageGuide::OnMainPageUpgradeBattery);
  Listen(E::Event_Guide_CloseAimAtWin, &UIMainPageGuide::OnCloseAimAtWin);
  Listen(E::Event_MainPage_UpgradePower, &UIMainPageGuide::OnMainPageUpgradePower);
  Listen(E::Event_Prop_Start, &UIMainPageGuide::OnShowBuffTip);
  Listen(E::Event_Game_StarBoomEnd, &UIMainPageGuide::OnNextCheckPoint);
  // A gained level refreshes the level cells, and an unlocked skill rebuilds the skill list,
  // because its row count may have grown.
  Listen(E::Event_MainPage_UpgradePveLv, &UIMainPageGuide::OnGameWinNextLv);
  Listen(E::Event_MainPage_UnlockSkill, &UIMainPageGuide::OnUnlockSkill);
}

void UIMainPageGuide::RemoveListeners() {
  EventDispatcher* events = EventDispatcher::Instance();
  if (events)
    for (const Subscription& s : _listeners) events->RemoveListener(s.type, s.listener);
  // Cleared even when the dispatcher is gone, so a repeated call finds nothing left to remove.
  _listeners.clear();
}

// ---------------------------------------------------------------- set-up

void UIMainPageGuide::InitPage(const std::any&) {
  GameGuideCtrl& guide = *GameGuideCtrl::Instance();
  // Registers the page with the guide controller first; onDestroy takes this back.
  guide.SetMainPageGuide(this);
  ShowMoneyText();
  ShowDiamondText();
  HideFinger();
  // SetNextBatteryProgress reads _nextBall, so it is picked here before currency events update the
  // button.
  PickNextBall();
  // The skill list appears once step 101 is complete; until then the panel stays hidden and its
  // list is not filled.
  const bool skillsShown = guide.CheckComplete(GuideType::ClickMap_101);
  SetShown(_skillPanel, skillsShown);
  if (skillsShown) InitSkillScrllView();
  // The panels start hidden whatever state the template left them in, and the checks below turn on
  // what the player's progress allows.
  SetShown(_batteryUpPanel, false);
  SetShown(_btnPanel, false);
  SetShown(_beToUnlockGo, false);
  SetShown(_unfoldBtn, false);
  SetShown(_boomBtn_boom, false);
  if (guide.CheckComplete(GuideType::UpPower_205)) {
    SetShown(_btnPanel, true);
    SetShown(_powerUpPanel, true);
    InitPowerScrollView(false);
  } else {
    SetShown(_powerUpPanel, false);
  }
  SetShown(_batteryBtn, false);
  // The wait is worked out again from the completed steps, so a page opened midway resumes it:
  // with 102 done and 205 not done, the level 2 wait starts.
  if (guide.CheckComplete(GuideType::ClickKill_102) && !guide.CheckComplete(GuideType::UpPower_205))
    StartLevel2Wait();
  // Step 302 comes before 103 here, so the step numbers don't give the order of play and must not
  // be compared as ranges.
  if (guide.CheckComplete(GuideType::UseBoomProp_302) && !guide.CheckComplete(GuideType::UnlockBattery_103))
    StartLevel5Wait();
  ItemInitData();
}

// Uses the number of owned cannons as an index, which relies on cannons being unlocked in table
// order. With 3 owned, balls[3], the fourth entry, is next; when the table is used up the result
// is null.
void UIMainPageGuide::PickNextBall() {
  const auto& balls = BallMgr::Instance()->balls;
  const size_t unlocked = ThePlayer().ballDecks.size();
  _nextBall = unlocked < balls.size() ? balls[unlocked] : nullptr;
}

void UIMainPageGuide::InitSkillScrllView() {
  const Player& player = ThePlayer();
  const int skills =
      static_cast<int>(player.skills.size() + player.skillsNewBorn.size() + player.skillsIAP.size());
  // Rounds up to whole rows. If a row held 4 skills, 9 skills would give 9 / 4 = 2 full rows plus
  // 1 for the remainder, so 3.
  _itemCount = skills / kSkillsPerRow + (skills % kSkillsPerRow != 0 ? 1 : 0);
  if (ScrollRectEx* list = _scrollViewEx.get()) {
    list->viewCount = _itemCount;
    list->UpdateContne(_itemCount);
  }
}

// Shows the cannon list and hides the power list; InitPowerScrollView does the reverse, so the two
// don't show together through these calls.
void UIMainPageGuide::InitBatteryScrollView(bool isAll) {
  SetShown(_batteryUpPanel, true);
  SetShown(_powerUpPanel, false);
  // Without isAll the list has one row more than the owned cannons: 3 owned give 4 rows.
  const int count =
      isAll ? BallMgr::Instance()->GetAllBallTypeCount() : static_cast<int>(ThePlayer().ballDecks.size()) + 1;
  if (ScrollRectEx* list = _scrollViewEx_Battery.get()) {
    list->viewCount = count;
    list->UpdateContne(count);
  }
}

// The flag is ignored: the list gets one row per power whichever value is passed.
void UIMainPageGuide::InitPowerScrollView(bool /*isAdd*/) {
  SetShown(_powerUpPanel, true);
  SetShown(_batteryUpPanel, false);
  const int count = static_cast<int>(ThePlayer().powers.size());
  if (ScrollRectEx* list = _scrollViewEx_Power.get()) {
    list->viewCount = count;
    list->UpdateContne(count);
  }
}

// Asks the red dots to test themselves again. Pulse calls this at its end, after a balance has
// changed.
void UIMainPageGuide::InitBatteryRedDot() {
  Check(_beToUnlock_redDot);
  Check(_beToUnlock_redDot2);
  Check(_powerBtn_redDot);
}

void UIMainPageGuide::ItemInitData() {
  if (MyText* born = _bornText.get()) {
    engine::Handle<MyText> text(born);
    // The text is built inside the font action instead of once here, so it is made from the
    // language and count current when that action runs.
    born->SetFontAction([text] {
      MyText* t = text.get();
      if (!t) return;
      const std::string format = LanguageCtrl::Instance()->GetLanguageById(174);
      // The stored count starts from zero while the label counts from one, so a count of 0 is
      // shown as 1.
      t->setText(engine::text::format(format, Players().GetReincarnationCount() + 1));
    });
  }
  for (const auto& cell : {_leftLvItem, _centerLvItem, _rightItem, _secRightItem})
    if (UIMainPageTopLvItem* item = cell.get()) item->InitData(-1);
}

// ---------------------------------------------------------------- counters

engine::RectTransform* UIMainPageGuide::MoneyImg() const {
  // Gives null when the icon isn't set, so callers have to check before they use the rectangle.
  return RectOf(_moneyImg);
}

engine::RectTransform* UIMainPageGuide::DiamondImg() const {
  return RectOf(_diamondImg);
}

// Values below 2 become 1, which puts the bar back level with the page: 0 and 1 give 1, while 2
// stays 2 and 5 stays 5.
void UIMainPageGuide::SetMoneyBgOrder(int order) {
  if (UIDepth* depth = _moneyBg.get()) depth->SetSortingOrder(order < kLowestOwnOrder ? 1 : order);
}

void UIMainPageGuide::SetDiamondBgOrder(int order) {
  if (UIDepth* depth = _diamondBg.get()) depth->SetSortingOrder(order < kLowestOwnOrder ? 1 : order);
}

// Scales a counter's bar up and back; the flag keeps a second change from starting another pulse.
void UIMainPageGuide::Pulse(UIDepth* bar, bool UIMainPageGuide::*running, float up, float down) {
  // The flag is passed as a member pointer so that one routine serves both bars, each with its own
  // guard.
  this->*running = true;
  // Page and bar are held by handles because either may be destroyed while a tween is still
  // running.
  engine::Handle<UIMainPageGuide> self(this);
  engine::Handle<UIDepth> target(bar);
  engine::tween::scale(bar->transform(), kPulseScale, up)
      .setEase(engine::Ease::OutBack)
      .onComplete([self, target, running, down] {
        UIDepth* b = target.get();
        if (!self.get() || !b) return;
        engine::tween::scale(b->transform(), 1.f, down)
            .setEase(engine::Ease::OutBack)
            .onComplete([self, running] {
              if (UIMainPageGuide* page = self.get()) {
                // Released at the end of the way down, not at the peak, so a new pulse can't start
                // while the bar is still shrinking.
                page->*running = false;
                page->InitBatteryRedDot();
              }
            });
      });
}

// The guard covers the vibration and the pulse alone. With several changes in quick succession the
// bar pulses once, but the text and the unlock button follow every change.
void UIMainPageGuide::UpdateMoney(BaseEventArgs&) {
  if (!_isChangingMoney) {
    if (UIDepth* bar = _moneyBg.get()) {
      if (ThePlayer().isVibrate)
        Foundation::VibrationCtrl::Instance()->TriggerVibrate(kVibrateMs, kVibrateAmplitude);
      Pulse(bar, &UIMainPageGuide::_isChangingMoney, kMoneyPulseUp, kMoneyPulseDown);
    }
  }
  ShowMoneyText();
  SetNextBatteryProgress();
}

// Works like UpdateMoney with the slower pulse and without vibration.
void UIMainPageGuide::UpdateDiamond(BaseEventArgs&) {
  if (!_isChangingDiamond) {
    if (UIDepth* bar = _diamondBg.get())
      Pulse(bar, &UIMainPageGuide::_isChangingDiamond, kDiamondPulseUp, kDiamondPulseDown);
  }
  ShowDiamondText();
  SetNextBatteryProgress();
}

void UIMainPageGuide::ShowMoneyText() {
  if (engine::Text* text = _moneyText.get())
    text->setText(UnitConvertMgr::Instance()->GetIntValue(ThePlayer().money, 0));
}

void UIMainPageGuide::ShowDiamondText() {
  if (engine::Text* text = _diamondText.get())
    text->setText(UnitConvertMgr::Instance()->GetFloatValue(ThePlayer().diamond, 2));
}

// Puts the unlock button in one of two states. When the price is covered, the description,
// progress text and mask go away and the button rocks; otherwise they show how much has been
// gathered. With no next cannon, nothing is touched.
void UIMainPageGuide::SetNextBatteryProgress() {
  if (!_nextBall) return;
  if (engine::Image* image = _beUnlockIcon.get())
    image->setSprite(AssetHelper::GetBatteryPic(_nextBall->icon));
  const Foundation::Long2 price(_nextBall->price);
  if (Players().IsEnoughCoin(_nextBall->coinType, price)) {
    SetShown(_unlockBtnDescGo, false);
    SetShown(_beUnlockProcessText, false);
    if (engine::Image* mask = _beUnlockMask.get()) mask->setFillAmount(0.f);
    // Currency events may come often, and starting again on each would keep throwing the button
    // back to its first tilt.
    if (!_sequenceUnlockBtDT.isActive()) PlayUnlockBtnAnim();
    return;
  }
  // A coin type other than money is paid from diamonds.
  const Foundation::Long2& held =
      _nextBall->coinType != CoinType::money ? ThePlayer().diamond : ThePlayer().money;
  StopUnlockBtnAnim();
  SetShown(_unlockBtnDescGo, true);
  SetShown(_beUnlockProcessText, true);
  // The mask covers the share still missing: a ratio of 0.25 gives a fill of 0.75, and the cover
  // shrinks as the balance grows.
  if (engine::Image* mask = _beUnlockMask.get()) mask->setFillAmount(1.f - (held / price).x);
  if (engine::Text* text = _beUnlockProcessText.get()) {
    const UnitConvertMgr& units = *UnitConvertMgr::Instance();
    text->setText(units.GetFloatValue(held, 2) + "/" + units.GetFloatValue(price, 2));
  }
}

void UIMainPageGuide::PlayUnlockBtnAnim() {
  engine::RectTransform* rect = _unlockBtnRect.get();
  if (!rect) return;
  // Starts upright, so a tilt left from before doesn't carry into the first swing.
  rect->setLocalEulerAngles(engine::Vector3::zero());
  _sequenceUnlockBtDT = engine::tween::sequence(&rect->sceneObject());
  // Five turns of 0.1 s plus the 1 s rest make a pass of 1.5 s. The last angle is 0, so the button
  // rests upright.
  for (float z : {-5.f, 5.f, -5.f, 5.f, 0.f})
    _sequenceUnlockBtDT.append(engine::tween::localRotate(*rect, engine::Vector3(0.f, 0.f, z), 0.1f));
  _sequenceUnlockBtDT.appendInterval(1.f);
  _sequenceUnlockBtDT.setLoops(-1, engine::LoopType::Yoyo);
}

void UIMainPageGuide::StopUnlockBtnAnim() {
  if (_sequenceUnlockBtDT.isActive()) _sequenceUnlockBtDT.kill();
  // The kill can leave the button in mid-swing, so the angle is set back whether or not a sequence
  // was running.
  if (engine::RectTransform* rect = _unlockBtnRect.get()) rect->setLocalEulerAngles(engine::Vector3::zero());
}

// ---------------------------------------------------------------- announcements

void UIMainPageGuide::OnShowBuffTip(BaseEventArgs& args) {
  // Arguments of another type make the cast null, and the event is then ignored.
  if (auto* start = dynamic_cast<EventArgsOne<PropType>*>(&args)) ShowBuffTip(start->param1);
}

void UIMainPageGuide::ShowBuffTip(PropType type) {
  PageAnnouncements::ShowBuffTip(
      {_buffTipsGo.get(), _buffIcon.get(), _buffDescText.get(), _uIMainPageTip.get()}, type);
}

void UIMainPageGuide::OnNextCheckPoint(BaseEventArgs&) {
  engine::Handle<UIMainPageGuide> self(this);
  // The page passes its own objects and blink state to the shared announcement code, which calls
  // back to hide the banner; the handle covers a page destroyed in the meantime.
  PageAnnouncements::ShowBossWarning(_bossFightTran.get(), _bossFightTranImg.get(), _bossBlink, [self] {
    if (UIMainPageGuide* page = self.get()) page->HideBossBanner();
  });
}

void UIMainPageGuide::HideBossBanner() {
  SetShown(_bossFightTran, false);
}

// The level cells are filled again from current data, along with the rebirth label that
// ItemInitData also sets.
void UIMainPageGuide::OnGameWinNextLv(BaseEventArgs&) {
  ItemInitData();
}

void UIMainPageGuide::OnUnlockSkill(BaseEventArgs&) {
  InitSkillScrllView();
}

// ---------------------------------------------------------------- buttons

void UIMainPageGuide::OnSettingBtnClick() {
  UIController::Instance()->OpenWindow<UISettingWindow>(UIPrefabPath::UI_SettingWindow, {}, true);
}

void UIMainPageGuide::OnClosePanelBtnClick() {
  SetShown(_batteryUpPanel, false);
  SetShown(_btnPanel, false);
}

void UIMainPageGuide::SetSettingUsable(bool usable) {
  // Blocks taps on the settings button without hiding it.
  if (engine::Button* button = _settingBtn.get()) button->setInteractable(usable);
}

// ---------------------------------------------------------------- bought packs

namespace {

// The value stays text because its meaning depends on the type: an amount for money and diamonds,
// a cannon kind for cannons.
struct PackItem {
  int type;
  std::string value;
};

// "type:value" pairs joined by ","; a pair that does not read is left out with a log.
std::vector<PackItem> PackItems(const ShopGoodsMgr::Goods& goods) {
  // For example, "2:500,5:3" gives {2, "500"} and {5, "3"}. Missing goods give an empty list, so
  // callers can loop without a check.
  std::vector<PackItem> items;
  if (!goods) return items;
  std::string_view rest = goods->content;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    // Without a further comma the rest becomes empty and the loop ends. A trailing comma has the
    // same effect, so "1:5," gives one item and no error.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const size_t colon = piece.find(':');
    int type = 0;
    // The number must fill everything before the colon. Without a colon the range is empty and
    // parsing fails, and "5x:3" is refused because parsing stops at the x.
    const char* end = piece.data() + (colon == std::string_view::npos ? 0 : colon);
    const auto parsed = std::from_chars(piece.data(), end, type);
    if (colon == std::string_view::npos || parsed.ec != std::errc() || parsed.ptr != end) {
      LogUtility::LogError("UIMainPageGuide: unreadable pack item \"" + std::string(piece) + "\"");
      continue;
    }
    // The value is copied into a string, since the views point into the goods' own text.
    items.push_back({type, std::string(piece.substr(colon + 1))});
  }
  return items;
}

// Item types that the restore below acts on; an item of another type is read but has no effect
// there.
constexpr int kItemMoney = 1;
constexpr int kItemDiamond = 2;
constexpr int kItemCannon = 5;

// Accepts a value if the whole text is a number and the table has a level 1 entry for that kind.
// The table check matters because the cast alone would turn an unknown number into a BallType.
std::optional<BallType> CannonOf(const std::string& value) {
  int kind = 0;
  const auto parsed = std::from_chars(value.data(), value.data() + value.size(), kind);
  if (parsed.ec != std::errc() || parsed.ptr != value.data() + value.size()) return std::nullopt;
  if (!BallMgr::Instance()->GetBallByLv(static_cast<BallType>(kind), 1)) return std::nullopt;
  return static_cast<BallType>(kind);
}

}  // namespace

// Gives the contents of bought packs back to the player according to the purchase flags. The
// advert packs and the cannon packs are handled separately, so one call can restore from both
// groups.
void UIMainPageGuide::RecoverShopPackage() {
  PlayerMgr& players = Players();
  Player& player = ThePlayer();
  ShopGoodsMgr& goods = *ShopGoodsMgr::Instance();
  const engine::Vector3 from =
      _batteryBtn.get() ? _batteryBtn->transform().position() : engine::Vector3::zero();
  // Sets a cannon's level and announces it; a restore never lowers an owned cannon.
  auto grantCannon = [&](const std::string& value, bool toMax) {
    std::optional<BallType> kind = CannonOf(value);
    if (!kind) {
      LogUtility::LogError("UIMainPageGuide: unknown cannon in pack: " + value);
      return;
    }
    const int* owned = player.ballDecks.tryGet(*kind);
    // The target is the table's maximum for the max pack and level 1 otherwise.
    const int level = toMax ? BallMgr::Instance()->GetBallMaxLv(*kind) : 1;
    // A cannon at level 5 stays untouched when the target is 1, and no unlock event is raised for
    // it; one at level 3 with a maximum of 10 is raised to 10.
    if (owned && *owned >= level) return;
    // The deck is changed before the cannons are rebuilt and the event is sent, so listeners find
    // the new level in place.
    player.ballDecks.set(*kind, level);
    players.InitPlayerAllBall();
    UnlockBatteryArgs unlock(EnumEventType::Event_MainPage_UnlockBattery, *kind, from);
    EventDispatcher::Instance()->TriggerEvent(unlock);
  };
  // The pack against all adverts takes precedence: if it is owned, the smaller one isn't looked
  // at. From this pack cannons are restored, and other items are passed over.
  if (players.GetIAPNoAllAd()) {
    for (const PackItem& item : PackItems(goods.RemoveAllAdsConfig()))
      if (item.type == kItemCannon) grantCannon(item.value, false);
  } else if (players.GetIAPNoAd()) {
    for (const PackItem& item : PackItems(goods.RemoveAdsConfig())) {
      if (item.type != kItemDiamond) continue;
      const Foundation::Long2 amount(item.value);
      if (engine::Text* text = _diamondText.get())
        text->setText(UnitConvertMgr::Instance()->GetFloatValue(amount, 2));
      players.AddCoin(CoinType::diamond, amount);
    }
  }
  if (player.gunMaxAll || player.gunAll) {
    // With both flags set, the max pack is used and the plain cannon pack is skipped.
    const bool toMax = player.gunMaxAll;
    // Amounts are summed over the pack, so several entries of one currency lead to a single
    // AddCoin and not one for each.
    Foundation::Long2 money, diamond;
    for (const PackItem& item : PackItems(toMax ? goods.UnlockMaxGunConfig() : goods.UnlockGunConfig())) {
      if (item.type == kItemMoney) money = money + Foundation::Long2(item.value);
      if (item.type == kItemDiamond) diamond = diamond + Foundation::Long2(item.value);
      if (item.type == kItemCannon) grantCannon(item.value, toMax);
    }
    // A pack without a currency leaves its sum at zero, and AddCoin is then not called for it.
    if (money > Foundation::Long2::zero) players.AddCoin(CoinType::money, money);
    if (diamond > Foundation::Long2::zero) players.AddCoin(CoinType::diamond, diamond);
    if (toMax) players.LoadPlayerBall();
  }
  // Runs on every call, whichever flags were set, and after the grants above.
  players.RestoreNonConsumableProduct();
}

void UIMainPageGuide::Bind(engine::Binder<UIMainPageGuide>& b) {
  using P = UIMainPageGuide;
  // Ties each template field name to its member. The strings are the lookup keys, so renaming a
  // member here doesn't rename the field in the template.
  b.field("_bgRect", &P::_bgRect)
      .field("_topRect", &P::_topRect)
      .field("_moneyBg", &P::_moneyBg)
      .field("_moneyImg", &P::_moneyImg)
      .field("_moneyText", &P::_moneyText)
      .field("_diamondBg", &P::_diamondBg)
      .field("_diamondImg", &P::_diamondImg)
      .field("_diamondText", &P::_diamondText)
      .field("_settingBtn", &P::_settingBtn)
      .field("_bornText", &P::_bornText)
      .field("_skillPanel", &P::_skillPanel)
      .field("_scrollViewEx", &P::_scrollViewEx)
      .field("_batteryUpPanel", &P::_batteryUpPanel)
      .field("_scrollViewEx_Battery", &P::_scrollViewEx_Battery)
      .field("_powerUpPanel", &P::_powerUpPanel)
      .field("_scrollViewEx_Power", &P::_scrollViewEx_Power)
      .field("_btnPanel", &P::_btnPanel)
      .field("_batteryBtn", &P::_batteryBtn)
      .field("_powerBtn", &P::_powerBtn)
      .field("_powerBtn_redDot", &P::_powerBtn_redDot)
      .field("_closePanelBtn", &P::_closePanelBtn)
      .field("_unfoldBtn", &P::_unfoldBtn)
      .field("_fingerGo", &P::_fingerGo)
      .field("_selectGo_Battery", &P::_selectGo_Battery)
      .field("_selectGo_Power", &P::_selectGo_Power)
      .field("_beToUnlock_redDot", &P::_beToUnlock_redDot)
      .field("_beToUnlock_redDot2", &P::_beToUnlock_redDot2)
      .field("_beToUnlockBtn", &P::_beToUnlockBtn)
      .field("_beToUnlockGo", &P::_beToUnlockGo)
      .field("_beUnlockIcon", &P::_beUnlockIcon)
      .field("_beUnlockMask", &P::_beUnlockMask)
      .field("_unlockBtnRect", &P::_unlockBtnRect)
      .field("_unlockBtnDescGo", &P::_unlockBtnDescGo)
      .field("_beUnlockProcessText", &P::_beUnlockProcessText)
      .field("_boomBtn_boom", &P::_boomBtn_boom)
      .field("_bossFightTran", &P::_bossFightTran)
      .field("_bossFightTranImg", &P::_bossFightTranImg)
      .field("_buffTipsGo", &P::_buffTipsGo)
      .field("_buffIcon", &P::_buffIcon)
      .field("_buffDescText", &P::_buffDescText)
      .field("_uIMainPageTip", &P::_uIMainPageTip)
      .field("_TipContenGo", &P::_TipContenGo)
      .field("_leftLvItem", &P::_leftLvItem)
      .field("_centerLvItem", &P::_centerLvItem)
      .field("_rightItem", &P::_rightItem)
      .field("_secRightItem", &P::_secRightItem);
}
