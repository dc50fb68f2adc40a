/*
 * Shows one record of the player's activities in a recycled list row and starts or continues its
 * run. SetIndex places the row and calls Refill, which picks the record or shows the placeholder;
 * FillActivity then looks up the config and fills texts, rewards, tries and the countdown to
 * midnight. _data and _config carry the chosen record and its config from there to the timer and
 * the start button, so they have to be set before either is used. Callbacks hold handles instead
 * of bare pointers, since a row or text may be gone when they run.
 */
#include "windows/activity/UIActivityWindowItem.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "battle/BattleEvents.h"
#include "battle/flow/GameCtrl.h"
#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "core/TimeUtils.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/MapMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/core/Log.h"
#include "engine/template/Binder.h"
#include "platform/PlatformFactory.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/activity/ActivityRewards.h"
#include "windows/activity/UIActivityWindow.h"
#include "windows/result/RewardPay.h"
#include "windows/shop/UIShopPopup.h"

namespace {

// Without the unit table the number is still shown, in its plain form.
std::string Digits(const Foundation::Long2& value) {
  UnitConvertMgr* units = UnitConvertMgr::Instance();
  return units ? units->GetIntValue(value, 0) : value.ToString();
}

void SetText(const engine::Handle<MyText>& text, const std::string& value) {
  if (MyText* t = text.get()) t->setText(value);
}

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.get()) o->setActive(active);
}

void ItemAnimation(bool back, bool atOnce) {
  EventArgsTwo<bool, bool> args(EnumEventType::Event_MainPage_ItemAnimation, back, atOnce);
  EventDispatcher::Instance()->TriggerEvent(args);
}

// Returns -1 for a character that is no hex digit, which ParseColour takes as a failure.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "y,m,d" written as "y.m.d".
std::string Dotted(std::string date) {
  for (char& c : date)
    if (c == ',') c = '.';
  return date;
}

}  // namespace

// Accepts "#RRGGBB" and "#RRGGBBAA". "#FF8000" gives red 1, green 128/255 or about 0.502, blue 0
// and alpha 1. On failure out is left untouched, and FillActivity relies on that to keep the
// text's own colour.
bool UIActivityWindowItem::ParseColour(const std::string& text, engine::Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  // Seven characters give three rounds and leave alpha at 1; nine give a fourth round that reads
  // alpha.
  for (size_t k = 0; k * 2 + 1 < text.size(); ++k) {
    const int high = HexDigit(text[1 + k * 2]);
    const int low = HexDigit(text[2 + k * 2]);
    if (high < 0 || low < 0) return false;
    channels[k] = static_cast<float>(high * 16 + low) / 255.f;
  }
  out = engine::Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

// "1,2,3" and "4,5,6" become "1.2.3-4.5.6".
std::string UIActivityWindowItem::DateSpan(const std::string& startTime, const std::string& endTime) {
  return Dotted(startTime) + "-" + Dotted(endTime);
}

void UIActivityWindowItem::awake() {
  ScrollRectItem::awake();
  _selfRect = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
  // Each copy of the row answers its own buttons: a call named in the template would reach the first row.
  engine::Handle<UIActivityWindowItem> self(this);
  if (MyButton* start = _startBtn.get())
    start->onClick.addListener([self] {
      if (UIActivityWindowItem* row = self.get()) row->OnStartBtnClick();
    });
  if (MyButton* shop = _gotoShopBtn.get())
    shop->onClick.addListener([self] {
      if (UIActivityWindowItem* row = self.get()) row->OnGotoShopBtnClick();
    });
}

// Called again when the row is reused for another index, so everything shown must be set anew by
// Refill. Without a scroller the row goes to the zero position.
void UIActivityWindowItem::SetIndex(int value) {
  _index = value;
  if (engine::RectTransform* self = _selfRect.get()) {
    const engine::Vector3 at =
        _scroller.get() ? _scroller.get()->GetPosition(value) : engine::Vector3::zero();
    self->setAnchoredPosition(engine::Vector2(at.x, at.y));
  }
  Refill();
}

void UIActivityWindowItem::Refill() {
  PlayerMgr* players = PlayerMgr::Instance();
  const auto* records = players && players->GetPlayer() ? &players->player().activityPlayers : nullptr;
  // The window asks for one row more than there are records, so the last index equals the record
  // count and falls through to the placeholder. With no player every index does.
  const bool isActivity = records && _index >= 0 && _index < static_cast<int>(records->size());
  SetActive(_haveGo, isActivity);
  SetActive(_notHaveGo, !isActivity);
  if (!isActivity) return;
  _data = (*records)[static_cast<size_t>(_index)];
  FillActivity();
}

void UIActivityWindowItem::FillActivity() {
  if (MyText* label = _startBtn_text.get()) label->SetText(_data->isFinish ? kNewRunTextId : kContinueTextId);
  // A record may name an activity that the table does not hold; the row then turns into a
  // placeholder and the countdown, rewards and tries are not filled.
  _config = ActivityConfigMgr::Instance()->GetActivityConfigById(_data->configId);
  if (!_config) {
    engine::Log::warning("UIActivityWindowItem: no activity " + std::to_string(_data->configId));
    SetActive(_haveGo, false);
    SetActive(_notHaveGo, true);
    return;
  }
  const ActivityConfig& config = *_config;
  PlayerMgr* players = PlayerMgr::Instance();
  // A startTime of "-1" marks an activity without dates. It gets no shop button here and no date
  // span in ShowTime.
  const bool dated = config.startTime != "-1";
  if (MyButton* shop = _gotoShopBtn.get())
    shop->sceneObject().setActive(dated && players->IsTermActivity(config.id));
  if (MyText* name = _nameText.get()) name->SetText(config.nameId);
  if (MyText* desc = _descText.get()) desc->SetText(config.descId);
  // The text's present colour is the starting value, so a bad descColor changes nothing on the
  // first text and gives the second the same colour.
  engine::Color colour = _descText.get() ? _descText.get()->color() : engine::Color(1.f, 1.f, 1.f, 1.f);
  if (!ParseColour(config.descColor, colour))
    engine::Log::warning("UIActivityWindowItem: activity " + std::to_string(config.id) +
                         " has the colour \"" + config.descColor + "\", kept the text's own");
  if (MyText* desc = _descText.get()) desc->setColor(colour);
  if (MyText* desc = _descText2.get()) desc->setColor(colour);
  if (MyText* time = _timeText.get()) time->setColor(engine::Color(1.f, 1.f, 1.f, 1.f));
  if (engine::Image* bg = _haveGoImg.get()) bg->setSprite(AssetHelper::GetActivityItemBg(config.itemBg));
  if (engine::Image* box = _boxIcon.get()) {
    box->setSprite(AssetHelper::GetActivityItemBg(config.boxIcon));
    // The box is switched off when no sprite was found, and on again when a reused row has one.
    box->setEnabled(box->sprite() != nullptr);
  }
  StartDayCountdown();
  FillRewards(config);
  FillTries(config);
}

// Ball and skin fragments share one amount text and one pair of icons, so if a reward text holds
// both, the later pair is the one shown. For "1:100,3:5" the row reads 100 coins, 0 diamonds and 5
// ball fragments.
void UIActivityWindowItem::FillRewards(const ActivityConfig& config) {
  const Player& player = PlayerMgr::Instance()->player();
  // A kind the activity does not give reads 0, not what a recycled row showed before.
  for (const auto& amount : {_moneyText, _diamondText, _suiPianText}) SetText(amount, "0");
  // The player's ball fragment balance is the default; a fragment pair below replaces it with the
  // balance of its own kind.
  SetText(_fragmentCountText, ":  " + Digits(player.suiPian_ball));
  for (const activityrewards::Pair& pair : activityrewards::Parse(config.rewardNum)) {
    switch (pair.type) {
      case CoinType::money:
        SetText(_moneyText, Digits(pair.amount));
        break;
      case CoinType::diamond:
        SetText(_diamondText, Digits(pair.amount));
        break;
      case CoinType::suiPian:
      case CoinType::suiPian_skin: {
        const bool ball = pair.type == CoinType::suiPian;
        SetText(_suiPianText, Digits(pair.amount));
        for (const auto& image : {_suiPianIcon, _fragmentImg}) {
          if (engine::Image* i = image.get()) {
            i->setSprite(AssetHelper::GetCoinTypePic(ball ? "suiPian" : "suiPian_skin"));
            i->setNativeSize();
          }
        }
        SetText(_fragmentCountText, ":  " + Digits(ball ? player.suiPian_ball : player.suiPian_skin));
        break;
      }
      default:
        break;
    }
  }
}

// A new run needs a try left, but an unfinished one can be continued at zero. With a
// challengeCount of 3 and 3 used, left is 0: the button works while isFinish is false and turns
// grey once it is true.
void UIActivityWindowItem::FillTries(const ActivityConfig& config) {
  const int left = config.challengeCount - _data->chanllegeCount;
  if (MyText* count = _countText.get()) {
    const std::string shown = std::to_string(left);
    engine::Handle<MyText> handle(count);
    // The action takes the finished number by value and the text by handle, so it does not read
    // the row when it runs.
    count->SetFontAction([handle, shown] {
      if (MyText* t = handle.get()) t->setText(rewardpay::FormatText(kTriesLeftTextId, shown));
    });
  }
  SetText(_startBtn_countText, std::to_string(left));
  const bool canStart = left >= 1 || !_data->isFinish;
  if (MyButton* start = _startBtn.get()) start->setInteractable(canStart);
  SetActive(_grayImg, !canStart);
  SetActive(_redHot, canStart);
}

// Counts to the next midnight of the player clock: at 22:30:00 _restCD is 5400, and exactly at
// midnight it is a full day, 86400. _config must already be set, or ShowTime writes nothing.
void UIActivityWindowItem::StartDayCountdown() {
  const engine::DateTime now = PlayerMgr::Instance()->Now();
  const engine::DateTime midnight = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
  _restCD =
      static_cast<int>(TimeUtils::ConvertLongUtcDateTime(midnight) - TimeUtils::ConvertLongUtcDateTime(now));
  // Shown once before the timer starts, so the row does not wait a second for its first text.
  ShowTime();
  // The refill's countdown replaces the one before: a row refilled with another record counts once.
  if (_timer) Foundation::Timer::Instance()->DestroyTimer(_timer, false);
  _timer = {};
  if (_restCD <= 0) return;
  engine::Handle<UIActivityWindowItem> self(this);
  // The timer is tied to the row's scene object, and the handle guards the callback in case the
  // row is gone.
  _timer = Foundation::Timer::Instance()
               ->Register(1.f, _restCD,
                          [self](std::vector<std::any>&) {
                            if (UIActivityWindowItem* row = self.get()) row->CountDown();
                          })
               .AddTo(&sceneObject());
}

void UIActivityWindowItem::CountDown() {
  --_restCD;
  ShowTime();
  // The countdown stops its own timer at zero and clears the handle, so a later refill has no old
  // timer to destroy.
  if (_restCD <= 0 && _timer) {
    Foundation::Timer::Instance()->DestroyTimer(_timer, false);
    _timer = {};
  }
}

// Runs on each refill and each tick. The text is built in full here, with the dates on a line
// above the countdown for a dated activity.
void UIActivityWindowItem::ShowTime() {
  MyText* time = _timeText.get();
  if (!time || !_config) return;
  const std::string countdown = TimeUtils::secondsToString2(std::max(_restCD, 0));
  const bool dated = _config->startTime != "-1";
  const std::string shown =
      dated ? DateSpan(_config->startTime, _config->endTime) + "\n" + countdown : countdown;
  engine::Handle<MyText> handle(time);
  time->SetFontAction([handle, shown, dated] {
    MyText* t = handle.get();
    if (!t) return;
    t->setText(shown);
    if (!dated) t->setFontSize(kPermanentFontSize);
  });
}

// Leads from the list into the activity mode: slide the main page away, close the list, book the
// try, publish the choice, then announce the change. A row without a record or config does
// nothing.
void UIActivityWindowItem::OnStartBtnClick() {
  if (!_data || !_config) return;
  ItemAnimation(false, true);
  UIController* ui = UIController::Instance();
  if (ui) ui->CloseWindowByType<UIActivityWindow>();
  std::shared_ptr<ActivityConfig> config = _config;
  // Only a finished activity starts a new run and uses up a try; continuing leaves the count as it
  // is. The count is raised first, so the third run reports "join1" as 3.
  if (_data->isFinish) {
    ++_data->chanllegeCount;
    PlayerMgr::Instance()->OnActivityProgressStart(config->id);
    if (PlatformFactory* platform = PlatformFactory::Instance())
      platform->TAEventPropertie(
          "activity", PlatformFactory::Properties{{"join1", std::to_string(_data->chanllegeCount)}});
  }
  // The config and the map are set before the two events go out, so listeners that read them find
  // the chosen activity.
  if (GameCtrl* game = GameCtrl::Instance()) game->m_currentActivityConfig = config;
  MapMgr::Instance()->SetCurrentActivityMap(config->mapId);
  BaseEventArgs started(EnumEventType::Event_Activity_Start);
  EventDispatcher::Instance()->TriggerEvent(started);
  GameChangeModelRivalArgs change(EnumEventType::Event_Game_ChangeModel, GameModel::activity, false,
                                  std::string());
  EventDispatcher::Instance()->TriggerEvent(change);
  ItemAnimation(true, false);
}

// Opens the shop at the skin fragments, whichever fragment kind the activity itself gives.
void UIActivityWindowItem::OnGotoShopBtnClick() {
  UIController* ui = UIController::Instance();
  if (!ui) return;
  if (UIShopPopup* shop = ui->OpenPopup<UIShopPopup>(UIPrefabPath::UI_ShopPopup))
    shop->SetContentPos(CoinType::suiPian_skin, false);
}

// The strings are the names a template uses to reach these members, so renaming one means changing
// the template with it.
void UIActivityWindowItem::Bind(engine::Binder<UIActivityWindowItem>& b) {
  b.field("_haveGo", &UIActivityWindowItem::_haveGo)
      .field("_notHaveGo", &UIActivityWindowItem::_notHaveGo)
      .field("_haveGoImg", &UIActivityWindowItem::_haveGoImg)
      .field("_gotoShopBtn", &UIActivityWindowItem::_gotoShopBtn)
      .field("_nameText", &UIActivityWindowItem::_nameText)
      .field("_timeText", &UIActivityWindowItem::_timeText)
      .field("_descText", &UIActivityWindowItem::_descText)
      .field("_descText2", &UIActivityWindowItem::_descText2)
      .field("_boxIcon", &UIActivityWindowItem::_boxIcon)
      .field("_diamondText", &UIActivityWindowItem::_diamondText)
      .field("_moneyText", &UIActivityWindowItem::_moneyText)
      .field("_suiPianIcon", &UIActivityWindowItem::_suiPianIcon)
      .field("_suiPianText", &UIActivityWindowItem::_suiPianText)
      .field("_countText", &UIActivityWindowItem::_countText)
      .field("_startBtn", &UIActivityWindowItem::_startBtn)
      .field("_grayImg", &UIActivityWindowItem::_grayImg)
      .field("_startBtn_text", &UIActivityWindowItem::_startBtn_text)
      .field("_redHot", &UIActivityWindowItem::_redHot)
      .field("_startBtn_countText", &UIActivityWindowItem::_startBtn_countText)
      .field("_fragmentImg", &UIActivityWindowItem::_fragmentImg)
      .field("_fragmentCountText", &UIActivityWindowItem::_fragmentCountText);
  b.method("OnStartBtnClick", &UIActivityWindowItem::OnStartBtnClick)
      .method("OnGotoShopBtnClick", &UIActivityWindowItem::OnGotoShopBtnClick);
}
