/*
 * Fills the shop's sections from the goods tables and the player's flags, keeps the counters and
 * the skin countdown current, and scrolls to a requested section. awake saves the list sizes and
 * hooks the events; InitPopup then fills everything and rebuilds the layout. A scroll request
 * waits in _pendingScroll until update runs it in a later frame, and ScrollTo leaves a pulse in
 * _onOpen for the AfterOpen listener to play. The fills rely on InitPopup having checked that a
 * player exists.
 */
#include "windows/shop/UIShopPopup.h"

#include <array>
#include <chrono>

#include "core/EventDispatcher.h"
#include "core/NTPDate.h"
#include "core/TimeUtils.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/FixScreen.h"
#include "data/tables/ShopGoodsMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollView.h"
#include "ui/MyText.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIController.h"
#include "windows/shop/ShopGoods.h"
#include "windows/shop/UIShopPopupBoomItem.h"
#include "windows/shop/UIShopPopupGiftGunItem.h"
#include "windows/shop/UIShopPopupGiftItem.h"
#include "windows/shop/UIShopPopupGiftPanel.h"

namespace {
EventDispatcher& Events() {
  return *EventDispatcher::Instance();
}

// "y,m,d" at 00:00 UTC; nullopt for anything else ("-1", the always-open mark, among them).
std::optional<engine::DateTime> DayOf(const std::string& text) {
  int parts[3] = {0, 0, 0};
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t comma = text.find(',', at);
    // The first two numbers must end at a comma and the third must not: "-1" has no comma and
    // fails at once, "2024,5,1,7" fails on its third number.
    if ((comma == std::string::npos) != (i == 2)) return std::nullopt;
    const auto value = ShopGoods::Integer(std::string_view(text).substr(at, comma - at));
    if (!value) return std::nullopt;
    parts[i] = *value;
    at = comma + 1;
  }
  const std::chrono::year_month_day day{std::chrono::year(parts[0]),
                                        std::chrono::month(static_cast<unsigned>(parts[1])),
                                        std::chrono::day(static_cast<unsigned>(parts[2]))};
  // Turns away dates the calendar lacks, such as "2023,2,30", whose parts are all readable
  // numbers.
  if (!day.ok()) return std::nullopt;
  return engine::DateTime(std::chrono::sys_days(day));
}

struct ScaleStep {
  float scale;
  float seconds;
};
using Pulse = std::array<ScaleStep, 3>;
// Both pulses take 0.6 s a round and end at scale 1, so the panel is back at its normal size after
// each round; only the split of the time differs.
constexpr Pulse kMoneyPulse{{{1.1f, 0.15f}, {0.95f, 0.3f}, {1.f, 0.15f}}};
constexpr Pulse kSectionPulse{{{1.1f, 0.2f}, {0.95f, 0.3f}, {1.f, 0.1f}}};
constexpr int kPulseTimes = 2;

void PlayPulse(engine::Transform& panel, const Pulse& pulse) {
  engine::Sequence seq = engine::tween::sequence(&panel.sceneObject());
  for (const ScaleStep& step : pulse) seq.append(engine::tween::scale(panel, step.scale, step.seconds));
  seq.setLoops(kPulseTimes);
}

// The NTP clock is preferred; the player's clock stands in when there is none, and a default date
// when there is no player either.
engine::DateTime Now() {
  if (Foundation::NTPDate* clock = Foundation::NTPDate::Instance()) return clock->Date();
  PlayerMgr* players = ShopGoods::Players();
  return players ? players->Now() : engine::DateTime{};
}
}  // namespace

void UIShopPopup::awake() {
  UIPopup::awake();
  FitBackgroundToSafeArea();
  if (engine::RectTransform* bg = _bg.get())
    _bgCan = engine::Handle<engine::CanvasGroup>(bg->sceneObject().getComponent<engine::CanvasGroup>());
  // Saved before any fill, as InitList may lower viewCount on the list itself and later fills need
  // the template's size to compare with.
  if (ScrollRectEx* list = _scrollViewEx_diamond.get()) _viewCount_diamond = list->viewCount;
  if (ScrollRectEx* list = _scrollViewEx_money.get()) _viewCount_money = list->viewCount;
  if (ScrollRectEx* list = _scrollViewEx_skin.get()) _viewCount_skin = list->viewCount;
  OpenAnimation.push_back(std::make_shared<FadeInOutAnimation>(_bgCan.get(), 0.f, 1.f, kFadeInSeconds));
  Events().AddListener(EnumEventType::Event_Player_Money, Listener::of<&UIShopPopup::UpdateMoney>(this));
  Events().AddListener(EnumEventType::Event_Player_Diamond, Listener::of<&UIShopPopup::UpdateDiamond>(this));
  Events().AddListener(EnumEventType::Event_Prop_NumChanged, Listener::of<&UIShopPopup::OnPropAdd>(this));
  OnClose.addListener([] { ShopGoods::RaiseItemAnimationBack(); });
  AfterOpen.addListener([self = engine::Handle<UIShopPopup>(this)] {
    if (UIShopPopup* shop = self.get()) shop->OnOpenPanel();
  });
}

// Each removal names the same event and method as its AddListener in awake; a listener left behind
// would be called on a destroyed popup.
void UIShopPopup::onDestroy() {
  Events().RemoveListener(EnumEventType::Event_Player_Money, Listener::of<&UIShopPopup::UpdateMoney>(this));
  Events().RemoveListener(EnumEventType::Event_Player_Diamond,
                          Listener::of<&UIShopPopup::UpdateDiamond>(this));
  Events().RemoveListener(EnumEventType::Event_Prop_NumChanged, Listener::of<&UIShopPopup::OnPropAdd>(this));
  UIPopup::onDestroy();
}

// The background's top edge leaves the band a notch covers, by as much of the band as it reaches into.
void UIShopPopup::FitBackgroundToSafeArea() {
  engine::RectTransform* bg = _bg.get();
  auto* parent = bg ? dynamic_cast<engine::RectTransform*>(bg->parent()) : nullptr;
  const int screenHeight = engine::Screen::height();
  if (!parent || screenHeight <= 0) return;
  const engine::Rect safe = engine::Screen::safeArea();
  // The strip above the safe area, turned from pixels into layout units: 120 of 2400 pixels become
  // 5 percent of FixScreen::height.
  const float band = (static_cast<float>(screenHeight) - safe.y - safe.height) * Orvane::FixScreen::height /
                     static_cast<float>(screenHeight);
  const float bgTop = bg->localPosition().y + bg->rect().yMax();
  const float above = parent->rect().yMax() - bgTop;
  // Only the part of the band that the background reaches into counts: with a band of 60 and a
  // background already 20 below the parent's top, the edge moves down by 40; at 80 below, nothing
  // moves.
  const float overlap = band - above;
  if (overlap > 0.f) bg->setOffsetMax({bg->offsetMax().x, bg->offsetMax().y - overlap});
}

void UIShopPopup::OnOpenPanel() {
  if (_onOpen) _onOpen();
}

void UIShopPopup::InitPopup() {
  // ShowCounters and the fills below dereference the player without a check, so nothing is filled
  // until there is one.
  if (!ShopGoods::Players()) return;
  ShowCounters();
  // Drops the pulse of an earlier request, so that a new opening does not pulse a section nobody
  // asked for this time.
  _onOpen = nullptr;
  InitGiftData();
  InitGunData();
  InitSkillData();
  if (UIShopPopupGiftPanel* cannons = _cannonGiftPanel.get()) cannons->Init();
  const ShopGoodsMgr& goods = *ShopGoodsMgr::Instance();
  InitList(_scrollViewEx_diamond.get(), static_cast<int>(goods.CoinsConfig_diamond().size()),
           _viewCount_diamond);
  InitList(_scrollViewEx_money.get(), static_cast<int>(goods.CoinsConfig_money().size()), _viewCount_money);
  InitBoomListData();
  InitSkinScrollView();
  // Comes after the lists and packs are filled, since their sizes decide the section positions
  // that ScrollTo reads.
  if (engine::RectTransform* content = _content.get())
    engine::LayoutRebuilder::forceRebuildLayoutImmediate(*content);
  for (const auto* scroll : {&_scrollView_diamond, &_scrollView_money, &_scrollView_skin})
    if (engine::ScrollView* view = scroll->get()) view->setEnabled(false);
  InitRestTime();
}

// Needs a player. The three event handlers each refresh all the counters through this, not just
// the one that changed.
void UIShopPopup::ShowCounters() {
  const Player& player = ShopGoods::Players()->player();
  ShopGoods::SetText(_moneyText, ShopGoods::Int(player.money));
  ShopGoods::SetText(_diamondText, ShopGoods::Int(player.diamond));
  ShopGoods::SetText(_boomText, std::to_string(ShopGoods::Players()->BoomCount()));
}

void UIShopPopup::UpdateMoney(BaseEventArgs&) {
  if (ShopGoods::Players()) ShowCounters();
}

void UIShopPopup::UpdateDiamond(BaseEventArgs&) {
  if (ShopGoods::Players()) ShowCounters();
}

void UIShopPopup::OnPropAdd(BaseEventArgs&) {
  if (ShopGoods::Players()) ShowCounters();
}

void UIShopPopup::InitGiftData() {
  const Player& player = ShopGoods::Players()->player();
  const ShopGoodsMgr& goods = *ShopGoodsMgr::Instance();
  // The whole block goes only when noAllAds and gunMaxAll are both set; with just one of them it
  // still has something to sell.
  ShopGoods::SetActive(_giftGo, !(player.noAllAds && player.gunMaxAll));
  ShopGoods::SetActive(_removeAdNode, !player.noAllAds);
  // Left shown, greyed by its pack, once only the interstitials are removed.
  ShopGoods::SetActive(_removePopupAdsGo, !player.noAllAds);
  if (!player.noAllAds) {
    if (UIShopPopupGiftItem* pack = _removeAllAdsItem.get()) pack->InitData(goods.RemoveAllAdsConfig());
  }
  if (UIShopPopupGiftItem* pack = _removeAdsItem.get()) pack->InitData(goods.RemoveAdsConfig());
}

void UIShopPopup::InitGunData() {
  const Player& player = ShopGoods::Players()->player();
  const ShopGoodsMgr& goods = *ShopGoodsMgr::Instance();
  ShopGoods::SetActive(_maxGunGo, !player.gunMaxAll);
  if (!player.gunMaxAll) {
    if (UIShopPopupGiftGunItem* pack = _maxGunBtn.get()) pack->InitData(goods.UnlockMaxGunConfig());
  }
  // gunMaxAll hides both cannon packs, while gunAll hides only this one, so its owner can still
  // buy the other.
  const bool minGun = !player.gunMaxAll && !player.gunAll;
  ShopGoods::SetActive(_minGunGo, minGun);
  if (minGun) {
    if (UIShopPopupGiftGunItem* pack = _minGunBtn.get()) pack->InitData(goods.UnlockGunConfig());
  }
}

void UIShopPopup::InitSkillData() {
  if (UIShopPopupGiftPanel* skills = _skillGiftPanel.get()) skills->Init();
}

void UIShopPopup::InitList(ScrollRectEx* list, int goodsCount, int viewCount) {
  if (!list) return;
  // With 7 goods there are 3 rows: a list sized for 5 drops to 3, while one sized for 2 keeps its
  // 2 and is still told of all 3 rows.
  const int rows = RowCount(goodsCount);
  // Only lowered: a list never makes more row objects than its template was sized for.
  if (rows <= viewCount) list->viewCount = rows;
  list->UpdateContne(rows);
}

void UIShopPopup::InitSkinScrollView() {
  InitList(_scrollViewEx_skin.get(), static_cast<int>(ShopGoodsMgr::Instance()->CoinsConfig_skin().size()),
           _viewCount_skin);
}

void UIShopPopup::InitBoomListData() {
  const auto& booms = ShopGoodsMgr::Instance()->CoinsConfig_boom();
  for (size_t i = 0; i < _itemList_boom.size(); ++i) {
    UIShopPopupBoomItem* item = _itemList_boom[i].get();
    if (!item) continue;
    // Each slot takes the goods row of the same index; with 3 goods a fourth slot is hidden and
    // left unfilled.
    const bool shown = i < booms.size();
    item->sceneObject().setActive(shown);
    if (shown) item->InitData(booms[i]);
  }
}

void UIShopPopup::InitRestTime() {
  // InitPopup may run again while a countdown is going; two timers would both lower _restCD and
  // make it run at double speed.
  if (_timer) Foundation::Timer::Instance()->DestroyTimer(*_timer, false);
  _timer.reset();
  const auto activity = ActivityConfigMgr::Instance()->GetActivityConfigById(kSkinActivityId);
  if (!activity) {
    ShopGoods::SetActive(_skinPanel, false);
    return;
  }
  const auto start = DayOf(activity->startTime);
  const auto end = DayOf(activity->endTime);
  const engine::DateTime now = Now();
  if (!start || !end) {
    // Always open: the section stays, without a countdown.
    ShopGoods::SetActive(_skinPanel, true);
    ShopGoods::SetActive(_skinTimeText, false);
    return;
  }
  // The start day is included and the end day is not: with an end of "2024,5,8" the section closes
  // as the 8th begins.
  if (now < *start || now >= *end) {
    ShopGoods::SetActive(_skinPanel, false);
    return;
  }
  ShopGoods::SetActive(_skinPanel, true);
  ShopGoods::SetActive(_skinTimeText, true);
  // Whole seconds, as each one-second tick takes off one: an end one hour away gives 3600.
  _restCD =
      static_cast<int>(TimeUtils::ConvertLongUtcDateTime(*end) - TimeUtils::ConvertLongUtcDateTime(now));
  SettingRestTimeText();
  engine::Handle<UIShopPopup> self(this);
  _timer = Foundation::Timer::Instance()
               ->Register(1.f, _restCD,
                          [self](std::vector<std::any>&) {
                            if (UIShopPopup* shop = self.get()) shop->OnTimerUpdate();
                          })
               .AddTo(&sceneObject());
}

void UIShopPopup::OnTimerUpdate() {
  _restCD -= 1;
  SettingRestTimeText();
  // Stops the countdown at zero, so the label does not go on into negative times. The section
  // itself stays until InitRestTime next compares the dates.
  if (_restCD <= 0 && _timer) {
    Foundation::Timer::Instance()->DestroyTimer(*_timer, false);
    _timer.reset();
  }
}

void UIShopPopup::SettingRestTimeText() {
  MyText* label = _skinTimeText.get();
  if (!label) return;
  label->SetFontAction([handle = _skinTimeText, time = TimeUtils::secondsToString4_2(_restCD)] {
    if (MyText* text = handle.get()) text->setText(ShopGoods::Format(kSkinTimeTextId, time));
  });
}

void UIShopPopup::SetContentPos(CoinType coinType, bool isSkill) {
  WaitSetContentPos(coinType, isSkill);
}

void UIShopPopup::WaitSetContentPos(CoinType coinType, bool isSkill) {
  _contentType = coinType;
  _pendingScroll = PendingScroll{coinType, isSkill, engine::Time::frameCount()};
}

void UIShopPopup::update() {
  UIPopup::update();
  // Asked for in frame 100, the scroll runs in frame 101 at the earliest, so it reads positions
  // after the layout has had time to settle.
  if (_pendingScroll && engine::Time::frameCount() > _pendingScroll->frame) {
    const PendingScroll scroll = *_pendingScroll;
    _pendingScroll.reset();
    ScrollTo(scroll.coinType, scroll.isSkill);
  }
}

void UIShopPopup::ScrollTo(CoinType coinType, bool isSkill) {
  engine::RectTransform* panel = nullptr;
  const Pulse* pulse = &kSectionPulse;
  switch (coinType) {
    case CoinType::money:
      panel = _moneyPanel.get();
      pulse = &kMoneyPulse;
      break;
    case CoinType::diamond:
      panel = _diamonePanel.get();
      break;
    case CoinType::suiPian_skin:
      panel = _skinPanel.get();
      break;
    // This coin type covers two sections, so isSkill picks between them; for the other types it is
    // ignored.
    case CoinType::iap:
      panel = isSkill ? _skillPanel.get() : _cannonPanel.get();
      break;
    default:
      break;
  }
  engine::RectTransform* content = _content.get();
  if (!content) return;
  if (panel) {
    // Only stored here, for OnOpenPanel to play. The pulse pointer stays valid because both
    // patterns are constants that live as long as the program; the panel is held by handle and
    // checked, as it may be gone by then.
    _onOpen = [target = engine::Handle<engine::RectTransform>(panel), pulse] {
      if (engine::RectTransform* section = target.get()) PlayPulse(*section, *pulse);
    };
  }
  // A content that fits its view shows every section already: moved, its top would be out of reach.
  auto* view = dynamic_cast<engine::RectTransform*>(content->parent());
  const bool fits = view && content->rect().height <= view->rect().height;
  // A section at y -800 needs the content at +800 to reach the top. A coin type with no section,
  // or a content that fits, goes to 0.
  content->setAnchoredPosition({0.f, panel && !fits ? -panel->anchoredPosition().y : 0.f});
}

void UIShopPopup::OnCloseBtnClick() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopPopup>();
  ShopGoods::RaiseItemAnimationBack();
}

void UIShopPopup::Bind(engine::Binder<UIShopPopup>& b) {
  b.field("_boomText", &UIShopPopup::_boomText)
      .field("_boomPanel", &UIShopPopup::_boomPanel)
      .field("_itemList_boom", &UIShopPopup::_itemList_boom)
      .field("_bg", &UIShopPopup::_bg)
      .field("_diamondText", &UIShopPopup::_diamondText)
      .field("_moneyText", &UIShopPopup::_moneyText)
      .field("_closeBtn", &UIShopPopup::_closeBtn)
      .field("_content", &UIShopPopup::_content)
      .field("_giftGo", &UIShopPopup::_giftGo)
      .field("_removeAdNode", &UIShopPopup::_removeAdNode)
      .field("_removeAllAdsGo", &UIShopPopup::_removeAllAdsGo)
      .field("_removeAllAdsItem", &UIShopPopup::_removeAllAdsItem)
      .field("_removePopupAdsGo", &UIShopPopup::_removePopupAdsGo)
      .field("_removeAdsItem", &UIShopPopup::_removeAdsItem)
      .field("_minGunGo", &UIShopPopup::_minGunGo)
      .field("_minGunBtn", &UIShopPopup::_minGunBtn)
      .field("_maxGunGo", &UIShopPopup::_maxGunGo)
      .field("_maxGunBtn", &UIShopPopup::_maxGunBtn)
      .field("_diamonePanel", &UIShopPopup::_diamonePanel)
      .field("_scrollViewEx_diamond", &UIShopPopup::_scrollViewEx_diamond)
      .field("_scrollView_diamond", &UIShopPopup::_scrollView_diamond)
      .field("_moneyPanel", &UIShopPopup::_moneyPanel)
      .field("_scrollViewEx_money", &UIShopPopup::_scrollViewEx_money)
      .field("_scrollView_money", &UIShopPopup::_scrollView_money)
      .field("_skinPanel", &UIShopPopup::_skinPanel)
      .field("_skinTimeText", &UIShopPopup::_skinTimeText)
      .field("_scrollViewEx_skin", &UIShopPopup::_scrollViewEx_skin)
      .field("_scrollView_skin", &UIShopPopup::_scrollView_skin)
      .field("_skillPanel", &UIShopPopup::_skillPanel)
      .field("_skillGiftPanel", &UIShopPopup::_skillGiftPanel)
      .field("_cannonPanel", &UIShopPopup::_cannonPanel)
      .field("_cannonGiftPanel", &UIShopPopup::_cannonGiftPanel)
      .method("OnCloseBtnClick", &UIShopPopup::OnCloseBtnClick);
}
