/*
 * Fills one row of the prop list from the player entry at the row's index and runs its countdown.
 * InitData is the hub: placing, buying, using, a finished countdown and the prop-using event all
 * lead back to it, and it picks the entry to show, chooses the buttons and starts the timer. The
 * row keeps its own entry beside the shown one, because a running entry of the same kind can stand
 * in for it. State lives in the shared PropUse objects of the player, so a change made here is
 * seen by other holders of that entry. A diamond change repaints the colours and name without
 * touching buttons or timer.
 */
#include "mainpage/rows/UIPropUpPanelItem.h"

#include <limits>
#include <string>

#include "battle/BattleEvents.h"
#include "battle/props/PropCtrl.h"
#include "core/EventDispatcher.h"
#include "core/Long2.h"
#include "core/TimeUtils.h"
#include "core/Timer.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/GameAudio.h"
#include "data/tables/PropConfigMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/core/Cast.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/time/DateTime.h"
#include "mainpage/rows/RowActions.h"
#include "platform/IAAMgr.h"
#include "platform/TipsCtrl.h"
#include "ui/ScrollRectEx.h"

using Foundation::Long2;

namespace {

// Gives null unless both the manager and a loaded player exist, so one null check lets a caller
// use player() straight away.
PlayerMgr* Players() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players : nullptr;
}

// The video's slot name in the ad report, by the prop it pays for.
const char* AdPosition(PropType type) {
  switch (type) {
    case PropType::skillUpTime:
      return "skill";
    case PropType::incomeUp:
      return "doublecold";
    case PropType::autoBomb:
      return "auto";
    default:
      return "finalboom";
  }
}

// A text id of the prop's "a,b" pair: part 0 while idle and affordable, part 1 otherwise.
int NameIdPart(const std::string& pair, int part) {
  const size_t comma = pair.find(',');
  const std::string piece =
      part == 0 ? pair.substr(0, comma) : (comma == std::string::npos ? "" : pair.substr(comma + 1));
  return engine::text::parseInt32(piece).value_or(0);
}

// Stops at the largest uint32_t, since wrapping to 0 would wipe out everything the player holds.
void AddOne(uint32_t& count) {
  if (count < std::numeric_limits<uint32_t>::max()) ++count;
}

// A boom entry drops its bomb when it is used, never again on a refill.
void ApplyRunning(const PropConfig& config) {
  if (config.type == PropType::boom) return;
  if (PropCtrl* props = PropCtrl::Instance()) props->UsePropBegin(config.type, config.operand);
}

}  // namespace

void UIPropUpPanelItem::AttachFields() {
  rows::Attach(*this, _itemBg, "_itemBg");
  rows::Attach(*this, _icon, "_icon");
  rows::Attach(*this, _nameText, "_nameText");
  rows::Attach(*this, _shopBtn, "_shopBtn");
  rows::Attach(*this, _shopBtn_Img, "_shopBtn_Img");
  rows::Attach(*this, _costText, "_costText");
  rows::Attach(*this, _useBtn, "_useBtn");
  rows::Attach(*this, _countText, "_countText");
  rows::Attach(*this, _timeBtn, "_timeBtn");
  rows::Attach(*this, _timeText, "_timeText");
  rows::Attach(*this, _remainText, "_remainText");
  rows::Attach(*this, _vedioBtn, "_vedioBtn");
  rows::Attach(*this, _notEnoughGo, "_notEnoughGo");
  rows::Attach(*this, _costBg, "_costBg");
}

void UIPropUpPanelItem::awake() {
  AttachFields();
  rows::OnClick(_shopBtn, this, &UIPropUpPanelItem::OnShopBtnClick);
  rows::OnClick(_useBtn, this, &UIPropUpPanelItem::OnUseBtnClick);
  rows::OnClick(_vedioBtn, this, &UIPropUpPanelItem::OnVedioBtnClick);
  EventDispatcher& events = *EventDispatcher::Instance();
  // Each listener is stored with its event type, so that onDestroy can take the same pairs off the
  // dispatcher again.
  _listeners.emplace_back(EnumEventType::Event_Player_Diamond,
                          events.AddListener(EnumEventType::Event_Player_Diamond,
                                             Listener::of<&UIPropUpPanelItem::OnDiamond>(this)));
  _listeners.emplace_back(EnumEventType::Event_Prop_Useing,
                          events.AddListener(EnumEventType::Event_Prop_Useing,
                                             Listener::of<&UIPropUpPanelItem::OnPropUsing>(this)));
  if (WakesToFill()) InitData();
}

void UIPropUpPanelItem::onDestroy() {
  StopTick();
  rows::StopListening(_listeners);
}

// The index has to be stored first, because InitData takes no argument and reads _index to find
// its entry.
void UIPropUpPanelItem::SetIndex(int value) {
  _index = value;
  NotePlaced();
  rows::PlaceInList(*this, _scroller.get(), value);
  InitData();
}

// Nothing in the row's state changes until the entry and both config rows have been found. A bad
// index or a missing config therefore leaves the previous prop on show, with a log line.
void UIPropUpPanelItem::InitData() {
  PlayerMgr* players = Players();
  if (!players || _index < 0) return;
  const Player& player = players->player();
  if (static_cast<size_t>(_index) >= player.props.size() || !player.props[static_cast<size_t>(_index)]) {
    engine::Log::error(engine::text::format("UIPropUpPanelItem: no prop at index {0} of {1}", _index,
                                            static_cast<int>(player.props.size())));
    return;
  }
  auto own = player.props[static_cast<size_t>(_index)];
  auto shown = own;
  // If the own entry is idle, both the bought and the video lists are searched for a running entry
  // with the same typeId. The loop doesn't stop at a match, so the last running one wins. A
  // running own entry is never replaced.
  if (own->state != PropUseState::Using) {
    for (const auto* list : {&player.props, &player.propsVedio})
      for (const auto& entry : *list)
        if (entry && entry->typeId == own->typeId && entry->state == PropUseState::Using) shown = entry;
  }
  auto config = PropConfigMgr::Instance()->GetPropConfigById(shown->id);
  auto ownConfig = PropConfigMgr::Instance()->GetPropConfigById(own->id);
  if (!config || !ownConfig) {
    engine::Log::error(engine::text::format("UIPropUpPanelItem: no prop row {0}", shown->id));
    return;
  }
  // From here the buttons, price, icon and countdown follow the shown entry, while the length in
  // minutes comes from the row's own config.
  _selfData = shown;
  _selfData_other = own;
  _propConfig = config;
  _propConfig_other = ownConfig;

  if (engine::Image* icon = _icon.get()) {
    icon->setSprite(AssetHelper::GetPropIcon(config->icon));
    icon->setNativeSize();
  }
  if (engine::Text* cost = _costText.get())
    cost->setText(UnitConvertMgr::Instance()->GetFloatValue(Long2(config->price), 2));
  if (MyText* remain = _remainText.get()) {
    engine::Handle<MyText> text(remain);
    // Whole minutes with the remainder dropped: a duration of 90 gives 1, and one of 600 gives 10.
    const int minutes = static_cast<int>(ownConfig->duration / 60.f);
    remain->SetFontAction([text, minutes] {
      if (MyText* t = text.get()) t->setText(engine::text::format("{0} min", minutes));
    });
  }
  if (_selfData->state == PropUseState::Using) {
    rows::SetActive(_shopBtn, false);
    rows::SetActive(_useBtn, false);
    rows::SetActive(_vedioBtn, false);
    rows::SetActive(_timeBtn, true);
    const int rest = RestSeconds();
    // The prop ran out while no tick was there to end it, for example while the game was closed.
    // The entry is set idle before the look is refreshed, because RefreshLook chooses by state.
    if (rest < 0) {
      _selfData->state = PropUseState::None;
      ShowIdleButtons();
    } else {
      ApplyRunning(*config);
      if (engine::Text* time = _timeText.get()) time->setText(TimeUtils::secondsToString(rest));
      StartTick(rest);
    }
  } else {
    ShowIdleButtons();
  }
  // Comes last because it reads the state that the branch above may just have reset.
  RefreshLook();
}

// Counts from the stored start time instead of counting ticks down, so missed ticks cost no
// accuracy. With a duration of 60, a start 45 seconds ago gives 15 and one 75 seconds ago gives
// -15. Missing data gives -1, which InitData treats as expired.
int UIPropUpPanelItem::RestSeconds() const {
  PlayerMgr* players = Players();
  if (!players || !_selfData || !_propConfig) return -1;
  const double elapsed = engine::timespan::totalSeconds(players->Now() - _selfData->useTime);
  return engine::truncToInt32(static_cast<double>(_propConfig->duration) - elapsed);
}

// Shows one of three buttons: video for a video-only prop whatever its count, otherwise buy at
// count 0 and use from count 1 up. The countdown button is hidden in each case.
void UIPropUpPanelItem::ShowIdleButtons() {
  if (!_selfData || !_propConfig) return;
  const bool videoOnly = _propConfig->buyPropType == BuyPropType::downVedio;
  rows::SetActive(_shopBtn, !videoOnly && _selfData->count == 0);
  rows::SetActive(_useBtn, !videoOnly && _selfData->count > 0);
  rows::SetActive(_timeBtn, false);
  rows::SetActive(_vedioBtn, videoOnly);
}

void UIPropUpPanelItem::ShowName(int part) {
  MyText* name = _nameText.get();
  if (!name || !_propConfig) return;
  // The closure holds a handle to the text and a plain id, so it depends neither on this row nor
  // on the config, and does nothing once the text is gone.
  engine::Handle<MyText> text(name);
  const int id = NameIdPart(_propConfig->nameId, part);
  name->SetFontAction([text, id] {
    if (MyText* t = text.get()) t->setText(rows::WithLineBreaks(rows::LanguageText(id)));
  });
}

void UIPropUpPanelItem::RefreshLook() {
  PlayerMgr* players = Players();
  if (!players || !_selfData || !_propConfig) return;
  engine::Image* bg = _itemBg.get();
  MyText* remain = _remainText.get();
  // A running prop keeps one fixed look, so its colours don't depend on the diamonds held.
  if (_selfData->state == PropUseState::Using) {
    if (bg) bg->setSprite(_notUpImg);
    if (remain) remain->setColor(engine::Color::white());
    ShowName(1);
    return;
  }
  // A balance equal to the price counts as affordable, matching the test in OnShopBtnClick.
  const bool affordable = Long2(_propConfig->price) <= players->player().diamond;
  if (engine::Image* costBg = _costBg.get()) costBg->setSprite(affordable ? _canCostImg : _notCostImg);
  // Full colour: a black tint would leave the idle prop's picture a black disc.
  if (engine::Image* icon = _icon.get()) icon->setColor(engine::Color::white());
  rows::SetActive(_notEnoughGo, false);
  if (bg) bg->setSprite(affordable ? _canUpImg : _notUpImg);
  if (remain) remain->setColor(affordable ? engine::Color::black() : engine::Color::white());
  ShowName(affordable ? 0 : 1);
}

// The old timer is dropped first, so repeated InitData calls leave the row with one timer.
void UIPropUpPanelItem::StartTick(int rest) {
  StopTick();
  engine::Handle<UIPropUpPanelItem> self(this);
  // The repeat count is only an upper bound with room to spare: rest 90 registers 180 repeats, and
  // Tick ends the countdown by the clock. The test against half the maximum keeps rest * 2 from
  // overflowing.
  const int repeats = rest > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() : rest * 2;
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(1.f, repeats,
                               [self](std::vector<std::any>&) {
                                 if (UIPropUpPanelItem* row = self.get()) row->Tick();
                               })
                    .AddTo(&sceneObject());
}

void UIPropUpPanelItem::StopTick() {
  if (_timerEvent)
    if (Foundation::Timer* timers = Foundation::Timer::Instance()) timers->DestroyTimer(_timerEvent, false);
  // Cleared even when the timer service is gone, so a second call finds nothing to destroy.
  _timerEvent = {};
}

void UIPropUpPanelItem::Tick() {
  if (!_selfData || !_propConfig) return;
  const int rest = RestSeconds();
  // The clock can pass the end between two ticks, so a negative rest is displayed as 0.
  if (engine::Text* time = _timeText.get()) time->setText(TimeUtils::secondsToString(rest < 0 ? 0 : rest));
  if (rest > 0) return;
  // The effect is ended first, while _propConfig still names the prop that ran out; InitData below
  // may switch the row to another entry.
  if (PropCtrl* props = PropCtrl::Instance()) props->UsePropEnd(_propConfig->type);
  _selfData->state = PropUseState::None;
  ShowIdleButtons();
  // Must precede InitData, which may find another running entry of this kind and start a new timer
  // that a later StopTick would kill.
  StopTick();
  InitData();
}

void UIPropUpPanelItem::OnShopBtnClick() {
  PlayerMgr* players = Players();
  if (!players || !_selfData || !_propConfig) return;
  const Long2 price(_propConfig->price);
  // Too few diamonds opens the shop and leaves both balance and count as they were.
  if (!(price <= players->player().diamond)) {
    rows::OpenGotoShop(CoinType::diamond);
    return;
  }
  players->CutDiamond(price);
  AddOne(_selfData->count);
  InitData();
  // A first unit is used at once: count 0 becomes 1 here and OnUseBtnClick takes it back to 0.
  // With more in stock the new one is simply kept.
  if (_selfData->count == 1) OnUseBtnClick();
}

void UIPropUpPanelItem::OnUseBtnClick() {
  PlayerMgr* players = Players();
  // The zero check also protects the unsigned decrement below from wrapping.
  if (!players || !_selfData || !_propConfig || _selfData->count == 0) return;
  // Local owners of the entry and config are taken because InitData below may replace both
  // members, and the later steps must still speak of the prop that was used.
  const std::shared_ptr<PropUse> used = _selfData;
  const std::shared_ptr<PropConfig> config = _propConfig;
  rows::PlaySound(GameAudio::PlusBallStereo);
  used->count -= 1;
  // Start time and state must both be written before InitData, which works out the time left from
  // them and starts the countdown.
  used->useTime = players->Now();
  used->state = PropUseState::Using;
  used->useCount += 1;
  rows::SendAnalytics("item",
                      {{"usetime", rows::NameOf(config->type) + engine::text::format("{0}", config->id)}});
  InitData();
  if (TipsCtrl* tips = TipsCtrl::Instance()) tips->ShowUsePropTips(rows::LanguageText(config->tipId));
  // A boom prop gets its effect from this call, since ApplyRunning skips it during the refill.
  if (PropCtrl* props = PropCtrl::Instance()) props->UsePropBegin(config->type, config->operand);
  PropUseingArgs started(EnumEventType::Event_Prop_Useing, config->type, config->operand);
  // Sent after the entry is marked as running, so that rows refilling on the event, this one
  // included, find it in the player's lists.
  EventDispatcher::Instance()->TriggerEvent(started);
}

// The video counterpart of a purchase: no price is taken, and a first unit is likewise used at
// once.
void UIPropUpPanelItem::GainOne() {
  if (!_selfData) return;
  AddOne(_selfData->count);
  InitData();
  if (_selfData->count == 1) OnUseBtnClick();
}

void UIPropUpPanelItem::OnVedioBtnClick() {
  if (!_propConfig) return;
  engine::Handle<UIPropUpPanelItem> self(this);
  // Copied now because the row may show another prop, or be gone, by the time the video reports
  // back.
  const PropType type = _propConfig->type;
  IAAMgr* ads = IAAMgr::Instance();
  ads->ShowRewardedVideo("buyProp", [self, type](bool success) {
    if (!success) return;
    PlayerMgr* players = Players();
    // Players for whom GetIAPNoAllAd is true are left out of the ad report but still get the
    // reward.
    if (players && !players->GetIAPNoAllAd())
      rows::SendAnalytics("qv_ad_show", {{"ad_pos", AdPosition(type)}});
    if (UIPropUpPanelItem* row = self.get()) row->GainOne();
  });
  ads->TrackRewardButtonClick("buyProp");
}

void UIPropUpPanelItem::OnDiamond(BaseEventArgs&) {
  RefreshLook();
}

// The prop that started may belong to another row of the same kind, so this row has to look again
// for a running entry to show.
void UIPropUpPanelItem::OnPropUsing(BaseEventArgs&) {
  InitData();
}

void UIPropUpPanelItem::Bind(engine::Binder<UIPropUpPanelItem>& b) {
  // The strings are lookup names and must stay in step with the members. The state sprites and
  // colours are listed here but not in AttachFields.
  b.field("_itemBg", &UIPropUpPanelItem::_itemBg)
      .field("_icon", &UIPropUpPanelItem::_icon)
      .field("_nameText", &UIPropUpPanelItem::_nameText)
      .field("_shopBtn", &UIPropUpPanelItem::_shopBtn)
      .field("_shopBtn_Img", &UIPropUpPanelItem::_shopBtn_Img)
      .field("_costText", &UIPropUpPanelItem::_costText)
      .field("_useBtn", &UIPropUpPanelItem::_useBtn)
      .field("_countText", &UIPropUpPanelItem::_countText)
      .field("_timeBtn", &UIPropUpPanelItem::_timeBtn)
      .field("_timeText", &UIPropUpPanelItem::_timeText)
      .field("_remainText", &UIPropUpPanelItem::_remainText)
      .field("_vedioBtn", &UIPropUpPanelItem::_vedioBtn)
      .field("_canUpImg", &UIPropUpPanelItem::_canUpImg)
      .field("_notUpImg", &UIPropUpPanelItem::_notUpImg)
      .field("_notEnoughGo", &UIPropUpPanelItem::_notEnoughGo)
      .field("_costBg", &UIPropUpPanelItem::_costBg)
      .field("_canCostColor", &UIPropUpPanelItem::_canCostColor)
      .field("_notCostColor", &UIPropUpPanelItem::_notCostColor)
      .field("_canCostImg", &UIPropUpPanelItem::_canCostImg)
      .field("_notCostImg", &UIPropUpPanelItem::_notCostImg)
      .method("OnShopBtnClick", &UIPropUpPanelItem::OnShopBtnClick)
      .method("OnUseBtnClick", &UIPropUpPanelItem::OnUseBtnClick)
      .method("OnVedioBtnClick", &UIPropUpPanelItem::OnVedioBtnClick);
}
