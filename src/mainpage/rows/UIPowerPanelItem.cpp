/*
 * Fills one row of the power tab and sells its next level. SetIndex stores the position and calls
 * InitData, which finds the player's entry, looks up the table row for its type and level, writes
 * the texts and ends in RefreshLook for sprites and colours. Money and diamond events rerun only
 * RefreshLook, while a purchase changes the level and so goes back through InitData. RefreshLook
 * and both click handlers need the two records InitData sets, and return early until a fill has
 * succeeded.
 */
#include "mainpage/rows/UIPowerPanelItem.h"

#include "core/EventDispatcher.h"
#include "core/Long2.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/GameAudio.h"
#include "data/tables/PowerInfoMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "mainpage/rows/RowActions.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "platform/TipsCtrl.h"
#include "ui/ScrollRectEx.h"

using Foundation::Long2;

namespace {

// Gives null both when there is no manager and when it has no player yet, so one null check covers
// the later call to player().
PlayerMgr* Players() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players : nullptr;
}

struct DescLook {
  int textId;
  engine::Vector2 pivot;
};

// A text id of 0 marks a type with no description; OnDescBtnClick then passes an empty string
// instead of looking one up. The pivot's x differs by type, from 0.15 to 0.85, and goes to the
// popup unchanged.
DescLook DescFor(PowerType type) {
  switch (type) {
    case PowerType::power:
      return {175, {0.15f, 0.f}};
    case PowerType::interval:
      return {176, {0.4f, 0.f}};
    case PowerType::gravity:
      return {177, {0.6f, 0.f}};
    case PowerType::accuracy:
      return {178, {0.85f, 0.f}};
    default:
      return {0, {0.f, 0.f}};
  }
}

}  // namespace

// Covers the scene handles only. The sprites and colours listed in Bind are not touched here.
void UIPowerPanelItem::AttachFields() {
  rows::Attach(*this, _itemBg, "_itemBg");
  rows::Attach(*this, _icon, "_icon");
  rows::Attach(*this, _name, "_name");
  rows::Attach(*this, _lvText, "_lvText");
  rows::Attach(*this, _upBtn, "_upBtn");
  rows::Attach(*this, _costText, "_costText");
  rows::Attach(*this, _costType, "_costType");
  rows::Attach(*this, _costType_Bg, "_costType_Bg");
  rows::Attach(*this, _maxBtn, "_maxBtn");
  rows::Attach(*this, _notEnoughGo, "_notEnoughGo");
  rows::Attach(*this, _descBtn, "_descBtn");
  rows::Attach(*this, _upImg, "_upImg");
}

void UIPowerPanelItem::awake() {
  // Must come first: the click hookups, the arrow animation and the first fill below all go
  // through these handles.
  AttachFields();
  rows::OnClick(_upBtn, this, &UIPowerPanelItem::OnUpBtnClick);
  rows::OnClick(_descBtn, this, &UIPowerPanelItem::OnDescBtnClick);
  EventDispatcher& events = *EventDispatcher::Instance();
  // Stores what AddListener returns beside its event type, because the listeners are bound to this
  // row and onDestroy has to take them off again.
  auto listen = [&](EnumEventType type, Listener listener) {
    _listeners.emplace_back(type, events.AddListener(type, listener));
  };
  listen(EnumEventType::Event_Player_Money, Listener::of<&UIPowerPanelItem::OnMoney>(this));
  // The coin type comes from the table row, so a change in either balance can alter whether the
  // price is affordable.
  listen(EnumEventType::Event_Player_Diamond, Listener::of<&UIPowerPanelItem::OnMoney>(this));
  listen(EnumEventType::Event_Activity_Start, Listener::of<&UIPowerPanelItem::OnActivityStart>(this));
  listen(EnumEventType::Event_Guide_UpPower, Listener::of<&UIPowerPanelItem::OnGuideUpPower>(this));
  StartArrow();
  if (WakesToFill()) InitData();
}

void UIPowerPanelItem::onDestroy() {
  rows::StopListening(_listeners);
}

void UIPowerPanelItem::SetIndex(int value) {
  // Has to be stored before InitData, which reads it to choose the entry.
  _index = value;
  NotePlaced();
  rows::PlaceInList(*this, _scroller.get(), value);
  InitData();
}

// A failed lookup returns before either record is replaced, so the row keeps what it showed. With
// 4 entries, index 4 is logged as an error, while index -1 returns silently.
void UIPowerPanelItem::InitData() {
  PlayerMgr* players = Players();
  if (!players || _index < 0) return;
  const auto& powers = players->player().powers;
  if (static_cast<size_t>(_index) >= powers.size() || !powers[static_cast<size_t>(_index)]) {
    engine::Log::error(engine::text::format("UIPowerPanelItem: no power line at index {0} of {1}", _index,
                                            static_cast<int>(powers.size())));
    return;
  }
  auto use = powers[static_cast<size_t>(_index)];
  // The row of the current level carries the price of leaving it: at level 3 the level 3 price is
  // shown and charged, and the level then becomes 4.
  auto power = PowerInfoMgr::Instance()->GetPowerByTypeLv(use->typeId, use->lv);
  if (!power) {
    engine::Log::error(
        engine::text::format("UIPowerPanelItem: no row for {0} at level {1}", use->typeId, use->lv));
    return;
  }
  // Both are assigned only after both lookups succeed, so the entry and its table row match.
  _powerUse = use;
  _selfPower = power;
  if (engine::Image* icon = _icon.get()) {
    icon->setSprite(AssetHelper::GetPowerPic(rows::NameOf(use->typeId)));
    icon->setNativeSize();
  }
  if (MyText* name = _name.get()) {
    // The callback captures a handle and the id, not the raw pointer or this row, and checks the
    // handle when it runs.
    engine::Handle<MyText> text(name);
    const int nameId = power->nameId;
    name->SetFontAction([text, nameId] {
      if (MyText* t = text.get()) t->setText(rows::LanguageText(nameId));
    });
  }
  if (engine::Text* lv = _lvText.get()) lv->setText(engine::text::format("LV {0}", use->lv));
  // At the top level the max object takes the button's place, and the coin icon and price are left
  // unwritten.
  const bool max = IsMax();
  rows::SetActive(_upBtn, !max);
  rows::SetActive(_maxBtn, max);
  if (!max) {
    rows::ShowCoinIcon(_costType.get(), power->coinType);
    if (engine::Text* cost = _costText.get())
      cost->setText(UnitConvertMgr::Instance()->GetFloatValue(Long2(power->price), 2));
  }
  RefreshLook();
}

bool UIPowerPanelItem::IsMax() const {
  return _powerUse && PowerInfoMgr::Instance()->IsMaxPowerLv(_powerUse->typeId, _powerUse->lv);
}

bool UIPowerPanelItem::Enough() const {
  PlayerMgr* players = Players();
  return players && _selfPower && players->IsEnoughCoin(_selfPower->coinType, Long2(_selfPower->price));
}

// Changes looks only. The button stays active, and OnUpBtnClick judges mode, level and money again
// on a click.
void UIPowerPanelItem::ShowNotUpgradable() {
  rows::SetActive(_upImg, false);
  if (engine::Image* bg = _itemBg.get()) bg->setSprite(_notUpImg);
  if (engine::Image* costBg = _costType_Bg.get()) costBg->setSprite(_notCostImg);
  if (engine::Text* lv = _lvText.get()) lv->setColor(engine::Color::white());
}

// Mode is tested before money or level, so outside the normal mode even an affordable line gets
// the blocked look.
void UIPowerPanelItem::RefreshLook() {
  if (!_selfPower) return;
  if (!rows::InPveMode()) {
    ShowNotUpgradable();
    return;
  }
  const bool enough = Enough();
  const bool max = IsMax();
  rows::SetActive(_upImg, enough && !max);
  engine::Image* bg = _itemBg.get();
  engine::Text* lv = _lvText.get();
  // Tested before affordability, since a rich player with a finished line would otherwise see the
  // upgrade look.
  if (max) {
    if (bg) {
      bg->setSprite(_notUpImg);
      bg->setColor(engine::Color::white());
    }
    if (lv) lv->setColor(engine::Color::white());
  } else if (!enough) {
    ShowNotUpgradable();
    rows::SetActive(_upImg, false);
  } else {
    if (bg) {
      bg->setSprite(_canUpImg);
      bg->setColor(engine::Color::white());
    }
    if (engine::Image* costBg = _costType_Bg.get()) costBg->setSprite(_canCostImg);
    if (lv) lv->setColor(_canCostColor_lv);
  }
}

void UIPowerPanelItem::OnUpBtnClick() {
  PlayerMgr* players = Players();
  if (!players || !_powerUse || !_selfPower || !rows::InPveMode()) return;
  const bool max = IsMax();
  const bool enough = Enough();
  if (enough && !max) {
    if (engine::Button* up = _upBtn.get()) rows::PlayUpgradeBurst(up->transform().position());
    rows::PlaySound(GameAudio::buttonStereo);
    // Payment uses the old level's price, so it must come before InitData swaps in the next
    // level's row.
    players->CutCoin(_selfPower->coinType, Long2(_selfPower->price));
    // The entry is shared with the player's list, so this raises the player's own level, not a
    // copy.
    _powerUse->lv += 1;
    PowerInfoMgr::Instance()->PowerUpgrade(_powerUse->typeId, _powerUse->lv);
    // Sent before InitData: a listener asking this row for SelfPower still gets the old level's
    // row, while SelfPowerUse already has the new level.
    EventArgsOne<PowerType> upgraded(EnumEventType::Event_MainPage_UpgradePower, _powerUse->typeId);
    EventDispatcher::Instance()->TriggerEvent(upgraded);
    InitData();
    rows::RemoveGuideDepth(_uiDepth_up);
    return;
  }
  // Past this point the line can still be upgraded but the money is short. A finished line stops
  // here with no message.
  if (enough || max) return;
  GameGuideCtrl* guide = GameGuideCtrl::Instance();
  // Until that guide step is complete, or when there is no guide controller, the player gets the
  // money tip instead of the shop.
  if (guide && guide->CheckComplete(GuideType::UnlockBattery_103)) {
    rows::OpenGotoShop(_selfPower->coinType);
  } else if (TipsCtrl* tips = TipsCtrl::Instance()) {
    tips->ShopGetMoneyPopupTip(CoinType::money);
  }
}

void UIPowerPanelItem::OnDescBtnClick() {
  if (!_powerUse || !_selfPower) return;
  const DescLook look = DescFor(_powerUse->typeId);
  const std::string text =
      look.textId ? rows::WithLineBreaks(rows::LanguageText(look.textId, {rows::NumberText(_selfPower->num)}))
                  : std::string();
  // Without a description button the popup is anchored to the row itself.
  engine::Button* desc = _descBtn.get();
  if (TipsCtrl* tips = TipsCtrl::Instance())
    tips->ShowDescTips(text, desc ? &desc->transform() : &transform(), look.pivot);
}

void UIPowerPanelItem::OnMoney(BaseEventArgs&) {
  RefreshLook();
}

void UIPowerPanelItem::OnActivityStart(BaseEventArgs&) {
  ShowNotUpgradable();
}

void UIPowerPanelItem::OnGuideUpPower(BaseEventArgs& args) {
  // Every power row listens for this event, but only the one holding the power type goes on to
  // highlight itself.
  auto* step = dynamic_cast<rows::GuideStepArgs*>(&args);
  if (!step || step->param1 != GuideType::UpPower_205 || !_powerUse || _powerUse->typeId != PowerType::power)
    return;
  engine::Button* up = _upBtn.get();
  if (!up) return;
  // The whole row: its background alone, drawn over its siblings, would hide the row's name and icon.
  rows::HighlightForGuide(sceneObject(), _uiDepth_up, GuideType::UpPower_205, up->transform());
}

void UIPowerPanelItem::StartArrow() {
  engine::RectTransform* arrow = _upImg.get();
  if (!arrow) return;
  // Both targets are computed from the resting height read once, so loops don't drift. From y = 0
  // the arrow stretches up to 10, drops to -10 regaining its scale, then waits: 0.25 + 0.45 + 0.3
  // = 1 second a loop.
  const float y = arrow->localPosition().y;
  engine::Sequence seq = engine::tween::sequence(&sceneObject());
  seq.append(engine::tween::localMoveY(*arrow, y + 10.f, 0.25f).setEase(engine::Ease::OutQuart));
  seq.join(engine::tween::scale(*arrow, engine::Vector3(0.8f, 1.2f, 1.f), 0.25f));
  seq.append(engine::tween::localMoveY(*arrow, y - 10.f, 0.45f).setEase(engine::Ease::OutQuart));
  seq.join(engine::tween::scale(*arrow, 1.f, 0.45f));
  seq.appendInterval(0.3f);
  seq.setLoops(-1);
  _sequenceUp = seq;
}

// The handle names repeat the strings in AttachFields, so a rename has to be made in both places.
void UIPowerPanelItem::Bind(engine::Binder<UIPowerPanelItem>& b) {
  b.field("_itemBg", &UIPowerPanelItem::_itemBg)
      .field("_icon", &UIPowerPanelItem::_icon)
      .field("_name", &UIPowerPanelItem::_name)
      .field("_lvText", &UIPowerPanelItem::_lvText)
      .field("_upBtn", &UIPowerPanelItem::_upBtn)
      .field("_costText", &UIPowerPanelItem::_costText)
      .field("_costType", &UIPowerPanelItem::_costType)
      .field("_costType_Bg", &UIPowerPanelItem::_costType_Bg)
      .field("_maxBtn", &UIPowerPanelItem::_maxBtn)
      .field("_canUpImg", &UIPowerPanelItem::_canUpImg)
      .field("_notUpImg", &UIPowerPanelItem::_notUpImg)
      .field("_notEnoughGo", &UIPowerPanelItem::_notEnoughGo)
      .field("_descBtn", &UIPowerPanelItem::_descBtn)
      .field("_canUpColor", &UIPowerPanelItem::_canUpColor)
      .field("_canNotUpColor", &UIPowerPanelItem::_canNotUpColor)
      .field("_upImg", &UIPowerPanelItem::_upImg)
      .field("_canCostImg", &UIPowerPanelItem::_canCostImg)
      .field("_notCostImg", &UIPowerPanelItem::_notCostImg)
      .field("_notEnoughColor", &UIPowerPanelItem::_notEnoughColor)
      .field("_enoughColor", &UIPowerPanelItem::_enoughColor)
      .field("_canCostColor_lv", &UIPowerPanelItem::_canCostColor_lv)
      .method("OnUpBtnClick", &UIPowerPanelItem::OnUpBtnClick)
      .method("OnDescBtnClick", &UIPowerPanelItem::OnDescBtnClick);
}
