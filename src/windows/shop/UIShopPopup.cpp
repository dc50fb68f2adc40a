#include "windows/shop/UIShopPopup.h"

#include <chrono>

#include "core/EventDispatcher.h"
#include "core/NTPDate.h"
#include "core/TimeUtils.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/ShopGoodsMgr.h"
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
constexpr const char* kContent = "bg/scroll/Viewport/Content";
constexpr const char* kDiamondList = "diamondPanel/list";
constexpr const char* kMoneyList = "moneyPanel/list";
constexpr const char* kSkinList = "skinPanel/list";

EventDispatcher& Events() {
  return *EventDispatcher::Instance();
}

// "y,m,d" at 00:00 UTC; nullopt for anything else ("-1", the always-open mark, among them).
std::optional<engine::DateTime> DayOf(const std::string& text) {
  int parts[3] = {0, 0, 0};
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t comma = text.find(',', at);
    if ((comma == std::string::npos) != (i == 2)) return std::nullopt;
    const auto value = ShopGoods::Integer(std::string_view(text).substr(at, comma - at));
    if (!value) return std::nullopt;
    parts[i] = *value;
    at = comma + 1;
  }
  const std::chrono::year_month_day day{std::chrono::year(parts[0]),
                                        std::chrono::month(static_cast<unsigned>(parts[1])),
                                        std::chrono::day(static_cast<unsigned>(parts[2]))};
  if (!day.ok()) return std::nullopt;
  return engine::DateTime(std::chrono::sys_days(day));
}

engine::DateTime Now() {
  if (Foundation::NTPDate* clock = Foundation::NTPDate::Instance()) return clock->Date();
  PlayerMgr* players = ShopGoods::Players();
  return players ? players->Now() : engine::DateTime{};
}
}  // namespace

void UIShopPopup::awake() {
  UIPopup::awake();
  if (ScrollRectEx* list = List(kDiamondList)) _viewCount_diamond = list->viewCount;
  if (ScrollRectEx* list = List(kMoneyList)) _viewCount_money = list->viewCount;
  if (ScrollRectEx* list = List(kSkinList)) _viewCount_skin = list->viewCount;
  Events().AddListener(EnumEventType::Event_Player_Money, Listener::of<&UIShopPopup::UpdateMoney>(this));
  Events().AddListener(EnumEventType::Event_Player_Diamond, Listener::of<&UIShopPopup::UpdateDiamond>(this));
  Events().AddListener(EnumEventType::Event_Prop_NumChanged, Listener::of<&UIShopPopup::OnPropAdd>(this));
  OnClose.addListener([] { ShopGoods::RaiseItemAnimationBack(); });
}

void UIShopPopup::onDestroy() {
  Events().RemoveListener(EnumEventType::Event_Player_Money, Listener::of<&UIShopPopup::UpdateMoney>(this));
  Events().RemoveListener(EnumEventType::Event_Player_Diamond,
                          Listener::of<&UIShopPopup::UpdateDiamond>(this));
  Events().RemoveListener(EnumEventType::Event_Prop_NumChanged, Listener::of<&UIShopPopup::OnPropAdd>(this));
  UIPopup::onDestroy();
}

engine::Transform& UIShopPopup::Content() {
  engine::Transform* content = transform().find(kContent);
  return content ? *content : transform();
}

ScrollRectEx* UIShopPopup::List(const char* path) {
  return ShopGoods::Find<ScrollRectEx>(Content(), path);
}

void UIShopPopup::InitPopup() {
  if (!ShopGoods::Players()) return;
  ShowCounters();
  InitGiftData();
  InitGunData();
  InitSkillData();
  if (auto* cannons = ShopGoods::Find<UIShopPopupGiftPanel>(Content(), "cannonPanel/gifts")) cannons->Init();
  const ShopGoodsMgr& goods = *ShopGoodsMgr::Instance();
  InitList(kDiamondList, static_cast<int>(goods.CoinsConfig_diamond().size()), _viewCount_diamond);
  InitList(kMoneyList, static_cast<int>(goods.CoinsConfig_money().size()), _viewCount_money);
  InitBoomListData();
  InitList(kSkinList, static_cast<int>(goods.CoinsConfig_skin().size()), _viewCount_skin);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&Content()))
    engine::LayoutRebuilder::forceRebuildLayoutImmediate(*rect);
  for (const char* path : {kDiamondList, kMoneyList, kSkinList})
    if (auto* scroll = ShopGoods::Find<engine::ScrollView>(Content(), path)) scroll->setEnabled(false);
  InitRestTime();
}

void UIShopPopup::ShowCounters() {
  const Player& player = ShopGoods::Players()->player();
  ShopGoods::SetText(transform(), "bg/top/money/moneyText", ShopGoods::Int(player.money));
  ShopGoods::SetText(transform(), "bg/top/diamond/diamondText", ShopGoods::Int(player.diamond));
  ShopGoods::SetText(Content(), "boomPanel/boomText", std::to_string(ShopGoods::Players()->BoomCount()));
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
  engine::Transform& content = Content();
  ShopGoods::SetActive(content, "giftGo", !(player.noAllAds && player.gunMaxAll));
  ShopGoods::SetActive(content, "giftGo/removeAdNode", !player.noAllAds);
  ShopGoods::SetActive(content, "giftGo/removeAdNode/removePopupAdsGo", !player.noAllAds);
  if (!player.noAllAds) {
    if (auto* pack = ShopGoods::Find<UIShopPopupGiftItem>(content, "giftGo/removeAdNode/removeAllAdsGo/item"))
      pack->InitData(goods.RemoveAllAdsConfig());
  }
  if (auto* pack = ShopGoods::Find<UIShopPopupGiftItem>(content, "giftGo/removeAdNode/removePopupAdsGo/item"))
    pack->InitData(goods.RemoveAdsConfig());
}

void UIShopPopup::InitGunData() {
  const Player& player = ShopGoods::Players()->player();
  const ShopGoodsMgr& goods = *ShopGoodsMgr::Instance();
  engine::Transform& content = Content();
  ShopGoods::SetActive(content, "giftGo/maxGunGo", !player.gunMaxAll);
  if (!player.gunMaxAll) {
    if (auto* pack = ShopGoods::Find<UIShopPopupGiftGunItem>(content, "giftGo/maxGunGo/item"))
      pack->InitData(goods.UnlockMaxGunConfig());
  }
  const bool minGun = !player.gunMaxAll && !player.gunAll;
  ShopGoods::SetActive(content, "giftGo/minGunGo", minGun);
  if (minGun) {
    if (auto* pack = ShopGoods::Find<UIShopPopupGiftGunItem>(content, "giftGo/minGunGo/item"))
      pack->InitData(goods.UnlockGunConfig());
  }
}

void UIShopPopup::InitSkillData() {
  if (auto* skills = ShopGoods::Find<UIShopPopupGiftPanel>(Content(), "skillPanel/gifts")) skills->Init();
}

void UIShopPopup::InitList(const char* path, int goodsCount, int viewCount) {
  ScrollRectEx* list = List(path);
  if (!list) return;
  const int rows = RowCount(goodsCount);
  // Only lowered: a list never makes more row objects than its template was sized for.
  if (rows <= viewCount) list->viewCount = rows;
  list->UpdateContne(rows);
}

void UIShopPopup::InitBoomListData() {
  const auto& booms = ShopGoodsMgr::Instance()->CoinsConfig_boom();
  engine::Transform* panel = Content().find("boomPanel");
  if (!panel) return;
  size_t i = 0;
  for (UIShopPopupBoomItem* item : panel->sceneObject().getComponentsInChildren<UIShopPopupBoomItem>(true)) {
    const bool shown = i < booms.size();
    item->sceneObject().setActive(shown);
    if (shown) item->InitData(booms[i]);
    ++i;
  }
}

void UIShopPopup::InitRestTime() {
  if (_timer) Foundation::Timer::Instance()->DestroyTimer(*_timer, false);
  _timer.reset();
  engine::Transform& content = Content();
  const auto activity = ActivityConfigMgr::Instance()->GetActivityConfigById(kSkinActivityId);
  if (!activity) {
    ShopGoods::SetActive(content, "skinPanel", false);
    return;
  }
  const auto start = DayOf(activity->startTime);
  const auto end = DayOf(activity->endTime);
  const engine::DateTime now = Now();
  if (!start || !end) {
    // Always open: the section stays, without a countdown.
    ShopGoods::SetActive(content, "skinPanel", true);
    ShopGoods::SetActive(content, "skinPanel/skinTimeText", false);
    return;
  }
  if (now < *start || now >= *end) {
    ShopGoods::SetActive(content, "skinPanel", false);
    return;
  }
  ShopGoods::SetActive(content, "skinPanel", true);
  ShopGoods::SetActive(content, "skinPanel/skinTimeText", true);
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
  if (_restCD <= 0 && _timer) {
    Foundation::Timer::Instance()->DestroyTimer(*_timer, false);
    _timer.reset();
  }
}

void UIShopPopup::SettingRestTimeText() {
  ShopGoods::SetFormatted(Content(), "skinPanel/skinTimeText", 228, TimeUtils::secondsToString4_2(_restCD));
}

void UIShopPopup::SetContentPos(CoinType coinType, bool isSkill) {
  _contentType = coinType;
  _pendingScroll = PendingScroll{coinType, isSkill, engine::Time::frameCount()};
}

void UIShopPopup::update() {
  UIPopup::update();
  if (_pendingScroll && engine::Time::frameCount() > _pendingScroll->frame) {
    const PendingScroll scroll = *_pendingScroll;
    _pendingScroll.reset();
    ScrollTo(scroll.coinType, scroll.isSkill);
  }
}

void UIShopPopup::ScrollTo(CoinType coinType, bool isSkill) {
  const char* target = nullptr;
  switch (coinType) {
    case CoinType::money:
      target = "moneyPanel";
      break;
    case CoinType::diamond:
      target = "diamondPanel";
      break;
    case CoinType::suiPian_skin:
      target = "skinPanel";
      break;
    case CoinType::iap:
      target = isSkill ? "skillPanel" : "cannonPanel";
      break;
    default:
      break;
  }
  auto* content = dynamic_cast<engine::RectTransform*>(&Content());
  if (!content) return;
  auto* panel = target ? dynamic_cast<engine::RectTransform*>(Content().find(target)) : nullptr;
  // A content that fits its view shows every section already: moved, its top would be out of reach.
  auto* view = dynamic_cast<engine::RectTransform*>(content->parent());
  const bool fits = view && content->rect().height <= view->rect().height;
  content->setAnchoredPosition({0.f, panel && !fits ? -panel->anchoredPosition().y : 0.f});
}

void UIShopPopup::OnCloseBtnClick() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopPopup>();
  ShopGoods::RaiseItemAnimationBack();
}

void UIShopPopup::Bind(engine::Binder<UIShopPopup>& b) {
  b.method("OnCloseBtnClick", &UIShopPopup::OnCloseBtnClick);
}
