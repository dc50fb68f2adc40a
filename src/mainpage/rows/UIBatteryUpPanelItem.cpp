/*
 * Runs one cannon's row in the upgrade list: it shows either a locked block with an unlock price
 * or an owned block with the next level's price, and handles the taps on both. SetIndex or
 * InitData picks the cannon into _selfBall, Fill writes the texts and chooses the block, and the
 * two Refresh methods colour it by wallet and condition. A tap pays, changes the player's
 * ballDecks, raises an event and fills the row again. Wallet, skin, unlock and guide events reach
 * the row through listeners taken in awake and released in onDestroy.
 */
#include "mainpage/rows/UIBatteryUpPanelItem.h"

#include "battle/cannons/SkinCtrl.h"
#include "battle/flow/GameCtrl.h"
#include "core/EventDispatcher.h"
#include "core/Long2.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/BallMgr.h"
#include "data/tables/GameAudio.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/text/Format.h"
#include "mainpage/rows/RowActions.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "platform/TipsCtrl.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIShopPopup.h"

using Foundation::Long2;

namespace {

// Gives the manager only when it has a player, so the callers below may use player() after this
// one test.
PlayerMgr* Players() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players : nullptr;
}

// The table row names which attribute each of the two lines shows; whole-number attributes are
// widened to float so that one formatter serves all. A kind not listed here reads as 0.
float AttributeValue(const Ball& ball, UpBallType kind) {
  switch (kind) {
    case UpBallType::cd:
      return ball.cd;
    case UpBallType::radius:
      return static_cast<float>(ball.radius);
    case UpBallType::duration:
      return ball.duration;
    case UpBallType::ballCount:
      return static_cast<float>(ball.ballCount);
    default:
      return 0.f;
  }
}

// Level 0 stands for a cannon that is not in the player's decks; an unlock writes level 1.
int OwnedLevel(PlayerMgr& players, BallType kind) {
  const int* lv = players.player().ballDecks.tryGet(kind);
  return lv ? *lv : 0;
}

std::string KindName(PlayerMgr& players, int kind) {
  auto ball = players.GetPlayerCurrentBall(static_cast<BallType>(kind));
  return ball ? rows::LanguageText(ball->nameId) : std::string();
}

}  // namespace

// Fields the template has already set are kept, the rest are looked up by child name. A button and
// its image sit on the same child, so _upBtnImg_1 is sought under "_upBtn_1" and _unlockBtnIm
// under "_unlockBtn".
void UIBatteryUpPanelItem::AttachFields() {
  rows::Attach(*this, _itemBg, "_itemBg");
  rows::Attach(*this, _icon, "_icon");
  rows::Attach(*this, _name, "_name");
  rows::Attach(*this, _lvText, "_lvText");
  rows::Attach(*this, _att2Text, "_att2Text");
  rows::Attach(*this, _lvT, "_lvT");
  rows::Attach(*this, _unlockGo, "_unlockGo");
  rows::Attach(*this, _upBtn_1, "_upBtn_1");
  rows::Attach(*this, _upBtnImg_1, "_upBtn_1");
  rows::Attach(*this, _lvText_1, "_lvText_1");
  rows::Attach(*this, _costText_1, "_costText_1");
  rows::Attach(*this, _costType_1, "_costType_1");
  rows::Attach(*this, _costType_1Bg, "_costType_1Bg");
  rows::Attach(*this, _conditionText_1, "_conditionText_1");
  rows::Attach(*this, _maxGo_1, "_maxGo_1");
  rows::Attach(*this, _maxBtn, "_maxBtn");
  rows::Attach(*this, _lockGo, "_lockGo");
  rows::Attach(*this, _lock_RedDot, "_lock_RedDot");
  rows::Attach(*this, _unlockBtn, "_unlockBtn");
  rows::Attach(*this, _unlockBtnIm, "_unlockBtn");
  rows::Attach(*this, _costText_lock, "_costText_lock");
  rows::Attach(*this, _Text_lock, "_Text_lock");
  rows::Attach(*this, _costType_lock, "_costType_lock");
  rows::Attach(*this, _costType_lockBg, "_costType_lockBg");
  rows::Attach(*this, _unlockDescGo, "_unlockDescGo");
  rows::Attach(*this, _notEnoughGo, "_notEnoughGo");
  rows::Attach(*this, _upImg, "_upImg");
  rows::Attach(*this, _lockImg, "_lockImg");
  rows::Attach(*this, _lockImage, "_lockImage");
}

void UIBatteryUpPanelItem::awake() {
  // Must come before the clicks are wired: OnClick silently skips an empty button handle, which
  // would leave the row deaf to taps.
  AttachFields();
  rows::OnClick(_upBtn_1, this, &UIBatteryUpPanelItem::OnUpBtnClick_1);
  rows::OnClick(_unlockBtn, this, &UIBatteryUpPanelItem::OnUnlockBtnClick);
  // Language ids of the attribute labels; Fill looks them up by the attribute kind.
  _upBallTypeLang = {{UpBallType::cd, 92},
                     {UpBallType::radius, 93},
                     {UpBallType::duration, 94},
                     {UpBallType::ballCount, 95}};
  // The arrow's resting place has to be read before StartArrow sets it moving, since each restart
  // puts the arrow back here.
  if (engine::RectTransform* arrow = _upImg.get()) _upImgVec = arrow->localPosition();
  EventDispatcher& events = *EventDispatcher::Instance();
  // What AddListener returns is kept with its event type, because StopListening needs the pair to
  // take the subscription off again.
  auto listen = [&](EnumEventType type, Listener listener) {
    _listeners.emplace_back(type, events.AddListener(type, listener));
  };
  listen(EnumEventType::Event_Player_Money, Listener::of<&UIBatteryUpPanelItem::OnMoney>(this));
  // Either currency can decide whether the row is affordable, so both events lead to the same
  // refresh.
  listen(EnumEventType::Event_Player_Diamond, Listener::of<&UIBatteryUpPanelItem::OnMoney>(this));
  listen(EnumEventType::Event_IAP_UnlockGun, Listener::of<&UIBatteryUpPanelItem::OnUnlockGun>(this));
  listen(EnumEventType::Event_Skin_ChangeBallSkin, Listener::of<&UIBatteryUpPanelItem::OnBallSkin>(this));
  listen(EnumEventType::Event_MainPage_UnlockBattery,
         Listener::of<&UIBatteryUpPanelItem::OnUnlockBattery>(this));
  listen(EnumEventType::Event_Guide_UnLockBattery, Listener::of<&UIBatteryUpPanelItem::OnGuideUnlock>(this));
  listen(EnumEventType::Event_Guide_UpBattery, Listener::of<&UIBatteryUpPanelItem::OnGuideUpgrade>(this));
  StartArrow();
  if (WakesToFill()) InitData();
}

void UIBatteryUpPanelItem::onDestroy() {
  rows::StopListening(_listeners);
}

// The index is stored first because InitData picks the cannon by it. Placing the row does nothing
// when it has no scroller.
void UIBatteryUpPanelItem::SetIndex(int value) {
  _index = value;
  NotePlaced();
  rows::PlaceInList(*this, _scroller.get(), value);
  InitData();
}

// Goes from the index to a kind in allBallDecks and from there to the player's current ball of
// that kind. When a step fails the row keeps its previous cannon and look, and a negative index
// means it has not been given a place yet.
void UIBatteryUpPanelItem::InitData() {
  if (_index < 0) return;
  PlayerMgr* players = Players();
  if (!players) return;
  const auto& order = players->player().allBallDecks;
  // The sign was tested above, so the cast cannot turn a negative index into a huge one. With 8
  // cannons, index 7 is the last accepted and 8 is logged.
  if (static_cast<size_t>(_index) >= order.size()) {
    engine::Log::error(engine::text::format("UIBatteryUpPanelItem: no cannon at index {0} of {1}", _index,
                                            static_cast<int>(order.size())));
    return;
  }
  auto ball = players->GetPlayerCurrentBall(order[static_cast<size_t>(_index)]);
  if (!ball) return;
  _selfBall = ball;
  Fill();
}

// Used after an unlock or upgrade, when the ball is already at hand. A null ball leaves the row
// without a cannon, and Fill then changes nothing on screen.
void UIBatteryUpPanelItem::InitData(const std::shared_ptr<Ball>& ball) {
  if (_index < 0) return;
  _selfBall = ball;
  Fill();
}

// Ownership is the presence of the kind in ballDecks, whatever level is stored there.
bool UIBatteryUpPanelItem::Owned() const {
  PlayerMgr* players = Players();
  return players && _selfBall && players->player().ballDecks.containsKey(_selfBall->type);
}

void UIBatteryUpPanelItem::ShowIcon() {
  engine::Image* icon = _icon.get();
  SkinCtrl* skins = SkinCtrl::Instance();
  if (!icon || !skins || !_selfBall) return;
  icon->setSprite(skins->GetBallIconByType(_selfBall->type, true));
  icon->setNativeSize();
}

// Texts come first, then the block that matches ownership. It must run again after ownership or
// level changes, since the block and the captured ball are settled here.
void UIBatteryUpPanelItem::Fill() {
  if (!_selfBall) return;
  ShowIcon();
  const std::shared_ptr<Ball> ball = _selfBall;
  if (MyText* name = _name.get()) {
    engine::Handle<MyText> text(name);
    // The action holds a handle to the text, which is tested on every run, and its own share of
    // the ball, so it stays valid if _selfBall is replaced in the meantime.
    name->SetFontAction([text, ball] {
      if (MyText* t = text.get()) t->setText(rows::LanguageText(ball->nameId));
    });
  }
  if (MyText* levels = _lvText.get()) {
    engine::Handle<UIBatteryUpPanelItem> self(this);
    // One action writes the level and both attribute lines, since all three come from the same
    // ball. It reaches them through a handle to the row and stops if the row is gone.
    levels->SetFontAction([self, ball] {
      UIBatteryUpPanelItem* row = self.get();
      if (!row) return;
      auto line = [&](UpBallType kind) {
        auto id = row->_upBallTypeLang.find(kind);
        // A kind without a language id gets an empty label and still shows its value.
        const std::string label =
            id == row->_upBallTypeLang.end() ? std::string() : rows::LanguageText(id->second);
        return engine::text::format("<color=#00FCFF>{0}</color> {1}", label, AttributeValue(*ball, kind));
      };
      if (engine::Text* lv = row->_lvT.get()) lv->setText(engine::text::format("LV {0}", ball->lv));
      if (MyText* first = row->_lvText.get()) first->setText(line(ball->upBallAtt1));
      if (MyText* second = row->_att2Text.get()) second->setText(line(ball->upBallAtt2));
    });
  }
  const bool owned = Owned();
  rows::SetActive(_unlockGo, owned);
  rows::SetActive(_lockGo, !owned);
  rows::SetActive(_lvT, owned);
  if (owned) {
    FillUpgradeBlock();
    GameGuideCtrl* guide = GameGuideCtrl::Instance();
    // Overrides the activation above: an owned cannon shows its upgrade block only once this guide
    // step is complete, and without a guide controller the block stays hidden.
    rows::SetActive(_unlockGo, guide && guide->CheckComplete(GuideType::OpenPopup_201));
    return;
  }
  // A cannon sold for real money has no wallet currency, so its icon is hidden and no price is
  // formatted from the table.
  const bool iap = _selfBall->coinType == CoinType::iap;
  rows::SetActive(_costType_lock, !iap);
  if (iap) {
    if (MyText* cost = _costText_lock.get()) cost->SetText(252);
  } else {
    rows::ShowCoinIcon(_costType_lock.get(), _selfBall->coinType);
    if (MyText* cost = _costText_lock.get())
      cost->setText(UnitConvertMgr::Instance()->GetFloatValue(Long2(_selfBall->price), 2));
  }
  // Comes last because it may hide the icon and settles the colours of the lock block just filled.
  RefreshLockLook();
}

// At the top level `max` is set and the current ball comes back, so callers still have a currency
// and a price to read. Otherwise it is the row one level up: a cannon at level 4 gives row 5. The
// result can be null when the table returns no such row, and callers stop then.
std::shared_ptr<Ball> UIBatteryUpPanelItem::NextBall(bool& max) const {
  max = BallMgr::Instance()->IsMaxBallLv(_selfBall->type, _selfBall->lv);
  if (max) return _selfBall;
  return BallMgr::Instance()->GetBallByLv(_selfBall->type, _selfBall->lv + 1);
}

void UIBatteryUpPanelItem::FillUpgradeBlock() {
  bool max = false;
  auto next = NextBall(max);
  if (!next) return;
  rows::ShowCoinIcon(_costType_1.get(), next->coinType);
  if (engine::Text* cost = _costText_1.get())
    cost->setText(UnitConvertMgr::Instance()->GetFloatValue(Long2(next->price), 2));
  // At the top level the price and the button give way to the maximum sign.
  rows::SetActive(_costText_1, !max);
  rows::SetActive(_maxGo_1, max);
  rows::SetActive(_maxBtn, false);
  rows::SetActive(_upBtn_1, !max);
  // Has to follow the lines above: it decides the price's visibility again, this time with the
  // upgrade condition included.
  RefreshUpgradeLook();
}

// Tells whether the cannon's current row allows the next upgrade, and gives the text to show when
// it does not. A first parameter of 0 means there is nothing to check, and the result stays as
// constructed.
UIBatteryUpPanelItem::Condition UIBatteryUpPanelItem::CheckCondition(const Ball& ball) const {
  Condition out;
  PlayerMgr* players = Players();
  if (!players || ball.conditionParam1 == 0) return out;
  const auto kind = static_cast<BallType>(ball.conditionParam1);
  const bool ownsKind = players->player().ballDecks.containsKey(kind);
  switch (ball.upBallCondition) {
    case UpBallCondition::None:
      break;
    case UpBallCondition::BallLv:
      // Starts as unmet, so a cannon the player does not own blocks the upgrade and leaves the
      // text empty. If it is owned and the second parameter is 5, level 4 is still refused and
      // level 5 passes.
      out.met = false;
      if (ownsKind) {
        out.text = rows::LanguageText(109, {KindName(*players, ball.conditionParam1),
                                            engine::text::format("{0}", ball.conditionParam2)});
        out.met = OwnedLevel(*players, kind) >= ball.conditionParam2;
      }
      break;
    case UpBallCondition::BallUnlock:
      out.text = rows::LanguageText(110, {KindName(*players, ball.conditionParam1)});
      out.met = ownsKind;
      break;
    case UpBallCondition::BornNum:
      // The text counts one higher than the comparison: with a parameter of 2 it shows 3, and the
      // condition is met from 2 reincarnations on.
      out.text = rows::LanguageText(155, {engine::text::format("{0}", ball.conditionParam1 + 1)});
      out.met = players->GetReincarnationCount() >= ball.conditionParam1;
      break;
    default:
      // A condition this code does not know blocks the upgrade.
      out.met = false;
      break;
  }
  return out;
}

// Colours the upgrade block by three answers: whether the top level is reached, whether the
// condition is met and whether the wallet covers the next level. Currency and price come from the
// next row, the condition from the current one. It does not ask for ownership, so for a locked
// cannon RefreshLockLook must run afterwards.
void UIBatteryUpPanelItem::RefreshUpgradeLook() {
  PlayerMgr* players = Players();
  if (!_selfBall || !players) return;
  bool max = false;
  auto next = NextBall(max);
  if (!next) return;
  const bool enough = players->IsEnoughCoin(next->coinType, Long2(next->price));
  const Condition condition = CheckCondition(*_selfBall);
  // Price and condition text share the decision: while the condition is unmet its text is shown
  // and the price is hidden.
  rows::SetActive(_costText_1, condition.met && !max);
  if (engine::Text* cost = _costText_1.get()) cost->setColor(enough ? _canCostColor : _notEnoughColor);
  rows::SetActive(_conditionText_1, !condition.met);
  if (engine::Text* text = _conditionText_1.get()) text->setText(condition.text);
  if (engine::Text* lv = _lvText_1.get()) lv->setColor(enough && !max ? _canUpColor : engine::Color::white());
  if (engine::Image* button = _upBtnImg_1.get()) button->setType(engine::ImageType::Sliced);
  rows::SetActive(_icon, true);
  rows::SetActive(_upImg, condition.met && enough && !max);
  engine::Image* bg = _itemBg.get();
  engine::Image* costBg = _costType_1Bg.get();
  engine::Text* lvT = _lvT.get();
  // All three must hold for the highlighted look, so a cannon at the top level gets the plain
  // background however full the wallet is.
  const bool canUpgrade = !max && condition.met && enough;
  if (bg) bg->setSprite(canUpgrade ? _canUpImg : _notUpImg);
  if (costBg) costBg->setSprite(canUpgrade ? _canCostImg : _notCostImg);
  if (max || canUpgrade) rows::SetActive(_notEnoughGo, false);
  if (lvT) lvT->setColor(canUpgrade ? _canCostColor_lv : engine::Color::white());
}

// Colours the unlock button for any cannon, then leaves an owned one with its icon on. For a
// locked one it goes on to the parts both blocks share, such as the background, and so has the
// last word on them.
void UIBatteryUpPanelItem::RefreshLockLook() {
  PlayerMgr* players = Players();
  if (!_selfBall || !players) return;
  const bool enough = players->IsEnoughCoin(_selfBall->coinType, Long2(_selfBall->price));
  if (engine::Image* button = _unlockBtnIm.get()) {
    button->setSprite(enough ? _canUnlockImg : _notUnlockImg);
    button->setType(engine::ImageType::Sliced);
  }
  if (engine::Text* caption = _Text_lock.get())
    caption->setColor(enough ? _canUnlockColor : engine::Color::white());
  if (MyText* cost = _costText_lock.get()) cost->setColor(enough ? _canCostColor : _notCostColor);
  if (Owned()) {
    rows::SetActive(_icon, true);
    return;
  }
  rows::SetActive(_upImg, false);
  rows::SetActive(_icon, false);
  rows::SetActive(_unlockDescGo, false);
  // The red dot marks a cannon that could be unlocked right now.
  rows::SetActive(_lock_RedDot, enough);
  engine::Image* bg = _itemBg.get();
  engine::Image* costBg = _costType_lockBg.get();
  engine::Image* lock = _lockImage.get();
  if (enough) {
    if (bg) {
      bg->setSprite(_canUpImg);
      bg->setColor(engine::Color::white());
    }
    if (costBg) costBg->setSprite(_canCostImg);
    rows::SetActive(_notEnoughGo, false);
    if (lock) lock->setSprite(_enoughImg_lock);
    // Called on every refresh while the cannon is affordable; a shake already running is left
    // alone, so wallet changes do not make it stutter.
    StartLockShake();
  } else {
    if (bg) bg->setSprite(_notUnlockImg);
    if (costBg) costBg->setSprite(_notCostImg);
    if (lock) lock->setSprite(_notEnoughImg_lock);
    StopLockShake();
  }
}

void UIBatteryUpPanelItem::OnUnlockBtnClick() {
  PlayerMgr* players = Players();
  // The ownership test keeps a further tap from paying for the same cannon again.
  if (!_selfBall || !players || Owned()) return;
  // Nothing is paid here: the tap opens the shop at its iap section, and Event_IAP_UnlockGun makes
  // the row read the player again.
  if (_selfBall->coinType == CoinType::iap) {
    UIController* ui = UIController::Instance();
    if (auto* shop = ui ? ui->OpenPopup<UIShopPopup>(UIPrefabPath::UI_ShopPopup) : nullptr)
      shop->SetContentPos(CoinType::iap, false);
    return;
  }
  const Long2 price(_selfBall->price);
  if (!players->IsEnoughCoin(_selfBall->coinType, price)) {
    // Outside pve a shortage of suiPian ends without a prompt; every other shortage opens the
    // go-to-shop one.
    if (!(!rows::InPveMode() && _selfBall->coinType == CoinType::suiPian))
      rows::OpenGotoShop(_selfBall->coinType);
    return;
  }
  // The unlock asks no condition of the kind: only the upgrades do.
  const BallType kind = _selfBall->type;
  GameCtrl* game = GameCtrl::Instance();
  // Analytics get level id 0 when no map is loaded.
  const int mapId = game && game->CurMap() ? game->CurMap()->id : 0;
  rows::SendAnalytics("unlock",
                      {{"ball", rows::NameOf(kind)}, {"level_id", engine::text::format("{0}", mapId)}});
  players->CutCoin(_selfBall->coinType, price);
  // The new entry must be in place before the event and the refill below, because Fill asks
  // Owned() which block to show.
  players->player().ballDecks.set(kind, 1);
  players->InitPlayerAllBall();
  // The event carries the icon's world position; a row without an icon gives its own.
  const engine::Vector3 iconAt = _icon ? _icon->transform().position() : transform().position();
  UnlockBatteryArgs unlocked(EnumEventType::Event_MainPage_UnlockBattery, kind, iconAt);
  EventDispatcher::Instance()->TriggerEvent(unlocked);
  InitData(_selfBall);
  // Ends the guide's highlight if this row had one, and otherwise does nothing.
  rows::RemoveGuideDepth(_uiDepth_unlock);
}

// Tests run from the condition to the wallet, so a player who fails both is told about the
// condition and not sent to the shop. Payment, level, event and refill follow only when all tests
// pass.
void UIBatteryUpPanelItem::OnUpBtnClick_1() {
  PlayerMgr* players = Players();
  if (!_selfBall || !players || !Owned()) return;
  bool max = false;
  auto next = NextBall(max);
  if (!next) return;
  const Long2 price(next->price);
  // At the top level NextBall gives the current row, whose price the wallet may well cover, so
  // `max` has to be tested too.
  const bool can = players->IsEnoughCoin(next->coinType, price) && !max;
  if (!CheckCondition(*_selfBall).met) {
    if (TipsCtrl* tips = TipsCtrl::Instance())
      tips->ShowUsePropTips(
          rows::LanguageText(156, {engine::text::format("{0}", _selfBall->conditionParam1 + 1)}));
    return;
  }
  if (!can) {
    // A finished cannon ignores the tap; without this line a poor player would get the shop
    // prompt.
    if (max) return;
    if (!(!rows::InPveMode() && next->coinType == CoinType::suiPian)) rows::OpenGotoShop(next->coinType);
    return;
  }
  if (engine::SceneObject* block = _unlockGo.get()) rows::PlayUpgradeBurst(block->transform().position());
  rows::PlaySound(GameAudio::buttonStereo);
  players->OnTaskDataChanged(QuestType::UpgradeBattery, 1);
  players->CutCoin(next->coinType, price);
  const BallType kind = _selfBall->type;
  // Two levels move up together: the one stored in ballDecks and the ball's own, which
  // PlayerBallUpgrade turns into the new _selfBall. At level 3 the deck gets 4 and the ball of
  // level 4 is requested.
  const int lv = OwnedLevel(*players, kind) + 1;
  players->player().ballDecks.set(kind, lv);
  _selfBall = players->PlayerBallUpgrade(kind, _selfBall->lv + 1);
  EventArgsOne<BallType> upgraded(EnumEventType::Event_MainPage_UpgradeBattery, kind);
  EventDispatcher::Instance()->TriggerEvent(upgraded);
  // The texts captured the old ball, so the row is filled again with the new one.
  InitData(_selfBall);
  rows::RemoveGuideDepth(_uiDepth_up);
}

// The order matters. The upgrade look switches the icon on and paints the shared background for
// any cannon; the lock look then hides the icon and repaints if the cannon is still locked. The
// other way round a locked row would show its icon.
void UIBatteryUpPanelItem::OnMoney(BaseEventArgs&) {
  RefreshUpgradeLook();
  RefreshLockLook();
}

// The purchase was made outside this row, so the cannon is read from the player again by index.
void UIBatteryUpPanelItem::OnUnlockGun(BaseEventArgs&) {
  InitData();
}

void UIBatteryUpPanelItem::OnBallSkin(BaseEventArgs&) {
  ShowIcon();
}

// Refills only the row of the unlocked kind, but restarts the arrow whichever kind it was, so the
// arrows of the listening rows run in step again.
void UIBatteryUpPanelItem::OnUnlockBattery(BaseEventArgs& args) {
  if (auto* unlocked = dynamic_cast<UnlockBatteryArgs*>(&args);
      unlocked && _selfBall && unlocked->param1 == _selfBall->type)
    InitData(_selfBall);
  StartArrow();
}

// Step 103 comes after the general cannon is owned, so the kind to unlock next answers it.
void UIBatteryUpPanelItem::OnGuideUnlock(BaseEventArgs& args) {
  auto* step = dynamic_cast<rows::GuideStepArgs*>(&args);
  PlayerMgr* players = Players();
  if (!step || step->param1 != GuideType::UnlockBattery_103 || !_selfBall || !players) return;
  auto next = players->GetNextUnlockBall();
  engine::Button* unlock = _unlockBtn.get();
  // Every row hears the step, and the one holding the next cannon to unlock answers it. Without an
  // unlock button there is nothing to point at, so the row is not lifted either.
  if (!next || next->type != _selfBall->type || !unlock) return;
  // The whole row: its background alone, drawn over its siblings, would hide the row's name and icon.
  rows::HighlightForGuide(sceneObject(), _uiDepth_unlock, GuideType::UnlockBattery_103, unlock->transform());
}

// Answered by the general cannon's row alone. Here just the button is lifted, and the handle is
// kept in _uiDepth_up until an upgrade succeeds.
void UIBatteryUpPanelItem::OnGuideUpgrade(BaseEventArgs& args) {
  auto* step = dynamic_cast<rows::GuideStepArgs*>(&args);
  if (!step || step->param1 != GuideType::UpBattery_203 || !_selfBall || _selfBall->type != BallType::general)
    return;
  engine::Button* up = _upBtn_1.get();
  if (!up) return;
  rows::HighlightForGuide(up->sceneObject(), _uiDepth_up, GuideType::UpBattery_203, up->transform());
}

void UIBatteryUpPanelItem::StartArrow() {
  engine::RectTransform* arrow = _upImg.get();
  if (!arrow) return;
  // Killing a running loop leaves the arrow wherever it was, so position and scale are reset
  // before the new one starts.
  _sequenceUp.kill(false);
  arrow->setLocalPosition(_upImgVec);
  arrow->setLocalScale(engine::Vector3::one());
  engine::Sequence seq = engine::tween::sequence(&sceneObject());
  // With a resting y of 20 the arrow rises to 30 in 0.25 s while it stretches, sinks to 10 in 0.45
  // s while it regains its shape, and waits 0.3 s: one round takes a second. Both targets are
  // counted from the stored rest position, so restarts do not make it drift.
  seq.append(engine::tween::localMoveY(*arrow, _upImgVec.y + 10.f, 0.25f).setEase(engine::Ease::OutQuart));
  seq.join(engine::tween::scale(*arrow, engine::Vector3(0.8f, 1.2f, 1.f), 0.25f));
  seq.append(engine::tween::localMoveY(*arrow, _upImgVec.y - 10.f, 0.45f).setEase(engine::Ease::OutQuart));
  seq.join(engine::tween::scale(*arrow, 1.f, 0.45f));
  seq.appendInterval(0.3f);
  seq.setLoops(-1);
  _sequenceUp = seq;
}

void UIBatteryUpPanelItem::StartLockShake() {
  engine::RectTransform* lock = _lockImg.get();
  // A shake in progress is kept; StopLockShake clears the handle so that a later call can start a
  // new one.
  if (!lock || _sequenceLock.isActive()) return;
  engine::Sequence seq = engine::tween::sequence(&sceneObject());
  // Five turns of 0.1 s and a pause of 0.3 s make a round of 0.8 s. The last turn goes to 0, so
  // the lock stands upright during the pause.
  for (float z : {-5.f, 5.f, -5.f, 5.f, 0.f})
    seq.append(engine::tween::localRotate(*lock, engine::Vector3(0.f, 0.f, z), 0.1f));
  seq.appendInterval(0.3f);
  seq.setLoops(-1);
  _sequenceLock = seq;
}

// The shake may be cut off in mid-turn, so the rotation is set back to zero by hand.
void UIBatteryUpPanelItem::StopLockShake() {
  _sequenceLock.kill(false);
  _sequenceLock = {};
  if (engine::RectTransform* lock = _lockImg.get()) lock->setLocalEulerAngles(engine::Vector3::zero());
}

// Ties template names to members, so renaming a member must leave its string alone. The sprites
// and colours have no other source in this code, since AttachFields looks up child objects and
// components only.
void UIBatteryUpPanelItem::Bind(engine::Binder<UIBatteryUpPanelItem>& b) {
  b.field("_itemBg", &UIBatteryUpPanelItem::_itemBg)
      .field("_icon", &UIBatteryUpPanelItem::_icon)
      .field("_name", &UIBatteryUpPanelItem::_name)
      .field("_lvText", &UIBatteryUpPanelItem::_lvText)
      .field("_att2Text", &UIBatteryUpPanelItem::_att2Text)
      .field("_lvT", &UIBatteryUpPanelItem::_lvT)
      .field("_unlockGo", &UIBatteryUpPanelItem::_unlockGo)
      .field("_upBtn_1", &UIBatteryUpPanelItem::_upBtn_1)
      .field("_upBtnImg_1", &UIBatteryUpPanelItem::_upBtnImg_1)
      .field("_lvText_1", &UIBatteryUpPanelItem::_lvText_1)
      .field("_costText_1", &UIBatteryUpPanelItem::_costText_1)
      .field("_costType_1", &UIBatteryUpPanelItem::_costType_1)
      .field("_costType_1Bg", &UIBatteryUpPanelItem::_costType_1Bg)
      .field("_conditionText_1", &UIBatteryUpPanelItem::_conditionText_1)
      .field("_maxGo_1", &UIBatteryUpPanelItem::_maxGo_1)
      .field("_maxBtn", &UIBatteryUpPanelItem::_maxBtn)
      .field("_lockGo", &UIBatteryUpPanelItem::_lockGo)
      .field("_lock_RedDot", &UIBatteryUpPanelItem::_lock_RedDot)
      .field("_unlockBtn", &UIBatteryUpPanelItem::_unlockBtn)
      .field("_unlockBtnIm", &UIBatteryUpPanelItem::_unlockBtnIm)
      .field("_costText_lock", &UIBatteryUpPanelItem::_costText_lock)
      .field("_Text_lock", &UIBatteryUpPanelItem::_Text_lock)
      .field("_costType_lock", &UIBatteryUpPanelItem::_costType_lock)
      .field("_costType_lockBg", &UIBatteryUpPanelItem::_costType_lockBg)
      .field("_unlockDescGo", &UIBatteryUpPanelItem::_unlockDescGo)
      .field("_canUpImg", &UIBatteryUpPanelItem::_canUpImg)
      .field("_notUpImg", &UIBatteryUpPanelItem::_notUpImg)
      .field("_canUnlockImg", &UIBatteryUpPanelItem::_canUnlockImg)
      .field("_notUnlockImg", &UIBatteryUpPanelItem::_notUnlockImg)
      .field("_canCostImg", &UIBatteryUpPanelItem::_canCostImg)
      .field("_notCostImg", &UIBatteryUpPanelItem::_notCostImg)
      .field("_notEnoughImg_lock", &UIBatteryUpPanelItem::_notEnoughImg_lock)
      .field("_enoughImg_lock", &UIBatteryUpPanelItem::_enoughImg_lock)
      .field("_canUpColor", &UIBatteryUpPanelItem::_canUpColor)
      .field("_canUnlockColor", &UIBatteryUpPanelItem::_canUnlockColor)
      .field("_canCostColor", &UIBatteryUpPanelItem::_canCostColor)
      .field("_notCostColor", &UIBatteryUpPanelItem::_notCostColor)
      .field("_notEnoughColor", &UIBatteryUpPanelItem::_notEnoughColor)
      .field("_canCostColor_lv", &UIBatteryUpPanelItem::_canCostColor_lv)
      .field("_notEnoughGo", &UIBatteryUpPanelItem::_notEnoughGo)
      .field("_upImg", &UIBatteryUpPanelItem::_upImg)
      .field("_lockImg", &UIBatteryUpPanelItem::_lockImg)
      .field("_lockImage", &UIBatteryUpPanelItem::_lockImage)
      .method("OnUpBtnClick_1", &UIBatteryUpPanelItem::OnUpBtnClick_1)
      .method("OnUnlockBtnClick", &UIBatteryUpPanelItem::OnUnlockBtnClick);
}
