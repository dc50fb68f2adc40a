#include "app/AutoPlayVisits.h"

#include <optional>
#include <string_view>

#include "app/AutoPlayTaps.h"
#include "app/AutoPlayWindows.h"
#include "data/player/PlayerMgr.h"
#include "engine/scene/SceneObject.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"
#include "windows/shop/UIShopPopupCoinItem.h"
#include "windows/tasks/UITaskRow.h"

namespace {

constexpr const char* kTaskButton = "topRect/topButtons/taskBtn";
constexpr const char* kShopButton = "topRect/topButtons/shopBtn";
constexpr std::string_view kTaskWindow = "UITaskWindow";
constexpr std::string_view kShop = "UIShopPopup";
constexpr const char* kTaskClose = "Bg/CloseBtn";
constexpr const char* kAchTab = "Bg/Tabs/AchToggle";
constexpr const char* kShopClose = "bg/top/CloseBtn";
// A row's claim button; its claim-again button asks for a video and is left alone.
constexpr const char* kClaim = "GainBtn";
// A free good shows its free price label and its red dot while the day's videos last.
constexpr const char* kFreeLabel = "priceBg/freeText";
constexpr const char* kRedDot = "redDot";

const Player* ThePlayer() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players->GetPlayer().get() : nullptr;
}

// Claims on the records: a daily row counts its claim and its second claim, an achievement its one.
int ClaimedSoFar(const Player& player) {
  int claimed = 0;
  for (const auto& task : player.dailyTaskList)
    if (task) claimed += static_cast<int>(task->isReward) + static_cast<int>(task->isAgainReward);
  for (const auto& task : player.achievementTaskList)
    if (task) claimed += static_cast<int>(task->isReward);
  return claimed;
}

UIPage* MainPage() {
  GameGuideCtrl* guide = GameGuideCtrl::Instance();
  if (!guide || !guide->CheckComplete(GuideType::UnlockBattery_103)) return nullptr;
  UIController* ui = UIController::Instance();
  return ui ? ui->CurrentPage() : nullptr;
}

UIWindow* TopNamed(std::string_view name) {
  UIWindow* top = autoplay::TopWindow();
  return top && top->sceneObject().name() == name ? top : nullptr;
}

const engine::SceneObject* ShownAt(const engine::Transform& root, const char* path) {
  const engine::Transform* found = root.find(path);
  return found && found->sceneObject().activeInHierarchy() ? &found->sceneObject() : nullptr;
}

bool Reachable(const engine::SceneObject* object) {
  return object && object->activeInHierarchy() && AutoPlayTaps::Reaches(*object);
}

}  // namespace

void AutoPlayVisits::LevelStarted(int level) {
  _claims = 0;
  _shopVisits = 0;
  _lastClaimed = -1;
  if (level > 0 && level % kEveryLevels == 0) _tasksDue = _shopDue = true;
  ObserveClaims();
}

bool AutoPlayVisits::Holding() const {
  switch (_step) {
    case Step::openingTasks:
    case Step::inTasks:
      return TopNamed(kTaskWindow) != nullptr;
    case Step::openingShop:
    case Step::inShop:
      return TopNamed(kShop) != nullptr;
    case Step::none:
      break;
  }
  return false;
}

void AutoPlayVisits::ObserveClaims() {
  const Player* player = ThePlayer();
  if (!player) return;
  const int claimed = ClaimedSoFar(*player);
  // A new day clears the flags: only rises are claims.
  if (_lastClaimed >= 0 && claimed > _lastClaimed) _claims += claimed - _lastClaimed;
  _lastClaimed = claimed;
}

void AutoPlayVisits::EachFrame(AutoPlayTaps& taps, bool fingerFree, bool fighting) {
  ObserveClaims();
  ++_frames;
  if (_settle > 0) {
    --_settle;
    return;
  }
  switch (_step) {
    case Step::none:
      if (fighting) Begin(taps, fingerFree);
      return;
    case Step::openingTasks:
      return Opening(Step::inTasks, kTaskWindow.data());
    case Step::openingShop:
      return Opening(Step::inShop, kShop.data());
    case Step::inTasks:
    case Step::inShop:
      break;
  }
  UIWindow* window = TopNamed(_step == Step::inTasks ? kTaskWindow : kShop);
  if (!window) {
    // Closed (by its button, or by a window the level's road opened over it): the visit goes on.
    _step = Step::none;
    return;
  }
  if (!fingerFree || taps.Tapping()) return;
  if (_step == Step::inTasks) return InTasks(taps, *window);
  InShop(taps, *window);
}

// The task window first, then the shop: each by its button on the main page, with nothing open over it.
void AutoPlayVisits::Begin(AutoPlayTaps& taps, bool fingerFree) {
  if (!_tasksDue && !_shopDue) return;
  if (!fingerFree || taps.Tapping()) return;
  UIPage* page = MainPage();
  if (!page || page->CurrentWindow()) return;
  const char* button = _tasksDue ? kTaskButton : kShopButton;
  const engine::SceneObject* shown = ShownAt(page->transform(), button);
  // The top bar slides back after a window: its button is pressed once it stands still.
  const std::optional<engine::Vector2> point =
      shown ? std::optional(AutoPlayTaps::ScreenPointOf(*shown)) : std::nullopt;
  const bool still = point && _buttonPoint && *point == *_buttonPoint;
  _buttonPoint = point;
  if (!still || !Reachable(shown) || !taps.TapOn(*shown)) return;
  _step = _tasksDue ? Step::openingTasks : Step::openingShop;
  if (_tasksDue) {
    _tasksDue = false;
    _achTabTried = false;
  } else {
    _shopDue = false;
    _taken.clear();
  }
  _frames = 0;
}

void AutoPlayVisits::Opening(Step next, const char* windowName) {
  if (TopNamed(windowName)) {
    if (next == Step::inShop) ++_shopVisits;
    _step = next;
    _frames = 0;
    _settle = kSettleFrames;  // its opening animation
    return;
  }
  if (_frames > kOpenFrames) _step = Step::none;
}

void AutoPlayVisits::InTasks(AutoPlayTaps& taps, UIWindow& window) {
  if (_frames < kVisitFrames)
    for (const UITaskRow* row : window.sceneObject().getComponentsInChildren<UITaskRow>())
      if (Press(taps, ShownAt(row->transform(), kClaim))) return;
  if (!_achTabTried && _frames < kVisitFrames) {
    _achTabTried = true;
    if (Press(taps, ShownAt(window.transform(), kAchTab))) return;
  }
  Close(taps, window, kTaskClose);
}

void AutoPlayVisits::InShop(AutoPlayTaps& taps, UIWindow& window) {
  if (_frames < kVisitFrames)
    for (const UIShopPopupCoinItem* cell :
         window.sceneObject().getComponentsInChildren<UIShopPopupCoinItem>()) {
      const engine::SceneObject& good = cell->sceneObject();
      if (_taken.count(&good) || !ShownAt(good.transform(), kFreeLabel) ||
          !ShownAt(good.transform(), kRedDot))
        continue;
      if (!Press(taps, &good)) continue;
      _taken.insert(&good);
      return;
    }
  Close(taps, window, kShopClose);
}

bool AutoPlayVisits::Press(AutoPlayTaps& taps, const engine::SceneObject* object) {
  if (!Reachable(object) || !taps.TapOn(*object)) return false;
  _settle = kSettleFrames;
  return true;
}

// Its close button, as a player leaves; the next frames see it gone and go on.
void AutoPlayVisits::Close(AutoPlayTaps& taps, UIWindow& window, const char* closePath) {
  if (!Press(taps, ShownAt(window.transform(), closePath))) {
    _step = Step::none;  // no close button to press: the window answers take it over
    return;
  }
  _frames = kVisitFrames;  // nothing more is taken while it closes
}
