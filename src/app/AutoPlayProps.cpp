/*
 * Uses props during a fight and counts the starts and income they bring. A free frame first tries
 * the floating buttons; once a level it also opens the props tab, taps rows until none has an
 * offer, and returns to the cannon tab. _step says where that visit stands, and _settle holds the
 * next look back until the interface has followed the last tap. Counting is separate from tapping:
 * it compares the player's use counts, bombs and money with the previous reading, so it also sees
 * starts made by other means.
 */
#include "app/AutoPlayProps.h"

#include "app/AutoPlayTaps.h"
#include "battle/props/PropCtrl.h"
#include "data/player/PlayerMgr.h"
#include "engine/scene/SceneObject.h"
#include "mainpage/propbuttons/UIMainPageVedioBtn.h"
#include "mainpage/propbuttons/UIMainPageVedioBtn_Boom.h"
#include "mainpage/propbuttons/UIMainPageVedioBtn_Money.h"
#include "mainpage/rows/UIPropUpPanelItem.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"

namespace {

constexpr const char* kPropTab = "downRect/bottomArea/propBtn";
constexpr const char* kCannonTab = "downRect/bottomArea/batteryBtn";
constexpr const char* kPropPanel = "downRect/bottomArea/btnPanel/propPanel";
constexpr const char* kCannonPanel = "downRect/bottomArea/btnPanel/batteryPanel";
// A tab's rows are filled a few frames after its tap lands.
constexpr int kTabSettleFrames = 10;

const Player* ThePlayer() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players->GetPlayer().get() : nullptr;
}

int64_t UsesOf(const SharedList<PropUse>& entries) {
  int64_t uses = 0;
  for (const auto& entry : entries)
    if (entry) uses += entry->useCount;
  return uses;
}

// The main page, once the guide has handed over, with nothing open over it.
UIPage* FreeMainPage() {
  GameGuideCtrl* guide = GameGuideCtrl::Instance();
  if (!guide || !guide->CheckComplete(GuideType::UnlockBattery_103)) return nullptr;
  UIController* ui = UIController::Instance();
  UIPage* page = ui ? ui->CurrentPage() : nullptr;
  return page && !page->CurrentWindow() ? page : nullptr;
}

bool ShownAt(const UIPage& page, const char* path) {
  const engine::Transform* found = page.transform().find(path);
  return found && found->sceneObject().activeInHierarchy();
}

// Null counts as not shown, so callers can pass an absent button or a row without an offer
// straight in.
bool Shown(const engine::SceneObject* object) {
  return object && object->activeInHierarchy() && AutoPlayTaps::Reaches(*object);
}

template <class C>
const engine::SceneObject* ObjectOf(const engine::Handle<C>& handle) {
  return handle ? &handle->sceneObject() : nullptr;
}

// What a prop row offers a tap on: its use button (units in stock), its video button, or its buy button
// while its price strip shows the diamonds cover the price.
const engine::SceneObject* OfferOf(const UIPropUpPanelItem& row) {
  // The order matters: units in stock go before a video, and a video before diamonds.
  if (Shown(ObjectOf(row._useBtn))) return ObjectOf(row._useBtn);
  if (Shown(ObjectOf(row._vedioBtn))) return ObjectOf(row._vedioBtn);
  // Affordability is read from the sprite the row currently displays, not worked out from the
  // price. The check on _canCostImg keeps two missing sprites from comparing as equal.
  const bool affordable = row._costBg && row._canCostImg && row._costBg->sprite() == row._canCostImg;
  if (affordable && Shown(ObjectOf(row._shopBtn))) return ObjectOf(row._shopBtn);
  return nullptr;
}

}  // namespace

void AutoPlayProps::LevelStarted() {
  _step = Step::none;
  _tabTried = false;
  _settle = 0;
  _started = 0;
  _incomeCoins = Foundation::Long2::zero;
  // -1 marks that there is no earlier reading: the Observe below then only stores its values, and
  // nothing from before the level is counted.
  _lastUses = -1;
  Observe();
}

// Every start the game makes counts once: a video or row start adds one to its entry's use count, a bomb of
// the bomb button takes one from the stock.
void AutoPlayProps::Observe() {
  const Player* player = ThePlayer();
  if (!player) return;
  const int64_t uses = UsesOf(player->props) + UsesOf(player->propsVedio);
  if (_lastUses >= 0) {
    // Only a rise in uses counts as a start, and only a fall in bombs does below, so bombs added
    // to the stock do not lower the count.
    if (uses > _lastUses) _started += static_cast<int>(uses - _lastUses);
    if (player->boomCount < _lastBombs) _started += _lastBombs - player->boomCount;
    const float add = PropCtrl::Instance() ? PropCtrl::Instance()->MoneyAdd : 0.f;
    // The money gained already contains the bonus, as base times (1 + add). With add at 0.5 a gain
    // of 150 holds 150 * 0.5 / 1.5 = 50 from the prop. A frame where money falls adds nothing.
    if (add > 0.f && player->money > _lastMoney)
      _incomeCoins = _incomeCoins + (player->money - _lastMoney) * (add / (1.f + add));
  }
  _lastUses = uses;
  _lastBombs = player->boomCount;
  _lastMoney = player->money;
}

void AutoPlayProps::EachFrame(AutoPlayTaps& taps, bool fingerFree, bool fighting) {
  // Runs ahead of every early return, so changes are still seen while a tap settles or the finger
  // is busy.
  Observe();
  if (_settle > 0) {
    --_settle;
    return;
  }
  // Reached only once the wait after the return to the cannon tab has run out, so the visit counts
  // as under way until then.
  if (_step == Step::goingBack) _step = Step::none;
  if (!fingerFree || taps.Tapping()) return;
  UIPage* page = FreeMainPage();
  if (!page) return;
  if (_step == Step::onPropTab) {
    // A row that took the tap keeps the visit on this tab, and the rows are searched again after
    // the settle time. The visit ends when no row takes one or the fight is over.
    if (!fighting || !TapARow(taps)) {
      if (!ShownAt(*page, kCannonPanel)) TapTab(taps, kCannonTab);
      _step = Step::goingBack;
      _settle = kTabSettleFrames;
    }
    return;
  }
  // A floating button that takes the tap ends the frame's work, as there is one finger. _tabTried
  // is tested last so that these buttons are still served after the tab's visit.
  if (!fighting || TapAFloatingButton(taps) || _tabTried) return;
  // Set before the tap is tried, so a tab that cannot be tapped is not tried again on every frame
  // of the level.
  _tabTried = true;
  // No tap is needed when the panel is already open, but the settle time below applies either way.
  if (!ShownAt(*page, kPropPanel) && !TapTab(taps, kPropTab)) return;
  _step = Step::onPropTab;
  _settle = kTabSettleFrames;
}

bool AutoPlayProps::TapAFloatingButton(AutoPlayTaps& taps) {
  UIPage* page = FreeMainPage();
  if (!page) return false;
  const engine::SceneObject& root = page->sceneObject();
  for (const UIMainPageVedioBtn* button : root.getComponentsInChildren<UIMainPageVedioBtn>())
    if (TapOn(taps, &button->sceneObject())) return true;
  for (const UIMainPageVedioBtn_Money* button : root.getComponentsInChildren<UIMainPageVedioBtn_Money>()) {
    const engine::Transform* offer = button->transform().find("notUseGo");
    if (offer && offer->sceneObject().activeInHierarchy() && TapOn(taps, &button->sceneObject())) return true;
  }
  const Player* player = ThePlayer();
  if (!player || player->boomCount <= 0) return false;  // with none left the button opens the bomb shop
  for (const UIMainPageVedioBtn_Boom* button : root.getComponentsInChildren<UIMainPageVedioBtn_Boom>())
    if (TapOn(taps, &button->sceneObject())) return true;
  return false;
}

// Taps one row at most per call and searches from the first row each time, so a row that still has
// an offer is tapped again before later ones get their turn.
bool AutoPlayProps::TapARow(AutoPlayTaps& taps) {
  UIPage* page = FreeMainPage();
  if (!page) return false;
  for (const UIPropUpPanelItem* row : page->sceneObject().getComponentsInChildren<UIPropUpPanelItem>())
    if (TapOn(taps, OfferOf(*row))) return true;
  return false;
}

bool AutoPlayProps::TapOn(AutoPlayTaps& taps, const engine::SceneObject* object) {
  if (!Shown(object) || !taps.TapOn(*object)) return false;
  // Set only once the tap was accepted; a refused one leaves the next frame free to try again.
  _settle = kSettleFrames;
  return true;
}

// Leaves _settle alone, unlike TapOn: EachFrame sets the longer wait that a tab change needs.
bool AutoPlayProps::TapTab(AutoPlayTaps& taps, const char* path) {
  UIPage* page = FreeMainPage();
  const engine::Transform* tab = page ? page->transform().find(path) : nullptr;
  return tab && Shown(&tab->sceneObject()) && taps.TapOn(tab->sceneObject());
}
