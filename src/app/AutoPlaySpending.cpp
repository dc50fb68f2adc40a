/*
 * Picks one purchase at a time from the rows on screen and hands its button to the finger. Each
 * look walks the whole canvas, turns every row into an optional offer and keeps the cheapest one a
 * finger can reach. With no offer it switches between the two tabs, within a limit that a purchase
 * resets. A settling countdown after each tap keeps the next look from reading rows that have not
 * yet updated.
 */
#include "app/AutoPlaySpending.h"

#include <optional>

#include "app/AutoPlayTaps.h"
#include "core/Long2.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/BallMgr.h"
#include "engine/scene/SceneObject.h"
#include "mainpage/rows/UIBatteryUpPanelItem.h"
#include "mainpage/rows/UIPowerPanelItem.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"

namespace {

using Foundation::Long2;

struct Offer {
  Long2 price;
  const engine::SceneObject* button = nullptr;
};

bool Shown(const engine::SceneObject* o) {
  return o && o->activeInHierarchy();
}

// Takes a handle to a scene object or to a component on one; an empty handle gives null, which
// Shown counts as not shown.
template <class C>
const engine::SceneObject* ObjectOf(const engine::Handle<C>& h) {
  if constexpr (std::is_same_v<C, engine::SceneObject>)
    return h.get();
  else
    return h ? &h->sceneObject() : nullptr;
}

// What a cannon row offers now: the upgrade its arrow marks, or the unlock its badge marks.
std::optional<Offer> OfferOf(const UIBatteryUpPanelItem& row) {
  const auto& ball = row.SelfBall();
  if (!ball) return std::nullopt;
  if (Shown(ObjectOf(row._upBtn_1)) && Shown(ObjectOf(row._upImg))) {
    // An upgrade costs the price of the next level's entry: a ball at level 3 is offered at the
    // price of level 4. Without such an entry the unlock is tried instead.
    auto next = BallMgr::Instance()->GetBallByLv(ball->type, ball->lv + 1);
    if (next) return Offer{Long2(next->price), ObjectOf(row._upBtn_1)};
  }
  if (Shown(ObjectOf(row._unlockBtn)) && Shown(ObjectOf(row._lock_RedDot)))
    return Offer{Long2(ball->price), ObjectOf(row._unlockBtn)};
  return std::nullopt;
}

std::optional<Offer> OfferOf(const UIPowerPanelItem& row) {
  const auto& power = row.SelfPower();
  if (!power || !Shown(ObjectOf(row._upBtn)) || !Shown(ObjectOf(row._upImg))) return std::nullopt;
  return Offer{Long2(power->price), ObjectOf(row._upBtn)};
}

void Collect(const engine::Transform& at, std::optional<Offer>& best) {
  for (int i = 0; i < at.childCount(); ++i) {
    const engine::Transform* child = at.getChild(i);
    // An inactive child is skipped with all below it, so its own flag is enough on the way down.
    if (!child || !child->sceneObject().activeSelf()) continue;
    std::optional<Offer> offer;
    if (auto* cannon = child->sceneObject().getComponent<UIBatteryUpPanelItem>()) offer = OfferOf(*cannon);
    if (auto* power = child->sceneObject().getComponent<UIPowerPanelItem>()) offer = OfferOf(*power);
    // The strict comparison keeps the first of equal prices: of 500, 120 and 120 the first 120
    // wins. Rows that are covered or scrolled away drop out here.
    if (offer && AutoPlayTaps::Reaches(*offer->button) && (!best || offer->price < best->price)) best = offer;
    Collect(*child, best);
  }
}

// The main page's cannon and power tabs: a tap on one shows its rows.
constexpr const char* kCannonTab = "downRect/bottomArea/batteryBtn";
constexpr const char* kPowerTab = "downRect/bottomArea/powerBtn";
constexpr const char* kCannonPanel = "downRect/bottomArea/btnPanel/batteryPanel";
constexpr int kTabs = 2;

const engine::SceneObject* ShownAt(const UIPage& page, const char* path) {
  const engine::Transform* found = page.transform().find(path);
  return found && Shown(&found->sceneObject()) ? &found->sceneObject() : nullptr;
}

// The guide's rows are bought where its finger points: a purchase of its own would run ahead of its steps.
bool GuideUnfinished() {
  GameGuideCtrl* guide = GameGuideCtrl::Instance();
  return guide && !guide->CheckComplete(GuideType::UnlockBattery_103);
}

// Having no page counts as an open window, so nothing is bought then.
bool WindowOpen() {
  UIController* ui = UIController::Instance();
  UIPage* page = ui ? ui->CurrentPage() : nullptr;
  return !page || page->CurrentWindow();
}

}  // namespace

void AutoPlaySpending::EachFrame(AutoPlayTaps& taps, bool fingerFree) {
  // With a settling time of 3, a tap in frame 10 lets frames 11 to 13 pass and the next look comes
  // in frame 14.
  if (_settle > 0) {
    --_settle;
    return;
  }
  if (!fingerFree || taps.Tapping() || _count >= kMaxTaps || WindowOpen() || GuideUnfinished()) return;
  engine::SceneObject* canvas = engine::SceneObject::find("UICanvas");
  if (!canvas) return;
  std::optional<Offer> best;
  Collect(canvas->transform(), best);
  if (!best) {
    if (TapTheOtherTab(taps)) _settle = kSettleFrames;
    return;
  }
  taps.TapAt(AutoPlayTaps::ScreenPointOf(*best->button));
  // Only purchase taps count towards the limit; tab taps have their own.
  ++_count;
  _tabsTried = 0;
  _settle = kSettleFrames;
}

// Each tab once since the last purchase: the cannon tab unless its rows show already.
bool AutoPlaySpending::TapTheOtherTab(AutoPlayTaps& taps) {
  UIController* ui = UIController::Instance();
  const UIPage* page = ui ? ui->CurrentPage() : nullptr;
  if (!page || _tabsTried >= kTabs) return false;
  // From the cannon tab with nothing to buy, the first call goes to power, the second back to
  // cannon, and a third is refused until a purchase or a new level.
  const engine::SceneObject* tab = ShownAt(*page, ShownAt(*page, kCannonPanel) ? kPowerTab : kCannonTab);
  if (!tab) return false;
  ++_tabsTried;
  return taps.TapOn(*tab);
}
