/*
 * Looks up what the guide points at and hands it to the shared taps, then waits for the page to
 * react. The target is read afresh for each tap from the current page, by exact object names and
 * paths, so a renamed object simply yields no target. The finger takes precedence, and the
 * background is considered only while no finger shows.
 */
#include "app/AutoPlayGuide.h"

#include <string_view>

#include "app/AutoPlayTaps.h"
#include "app/AutoPlayWindows.h"
#include "engine/scene/SceneObject.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

namespace {

constexpr std::string_view kGuidePage = "UIMainPageGuide_Skin1";
constexpr std::string_view kFinger = "downRect/bottomArea/fingerGo";
constexpr std::string_view kBackground = "bgRect";
constexpr std::string_view kTapAnywhereHint = "UIFXClickMapModel_Bg";

UIPage* GuidePage() {
  UIController* ui = UIController::Instance();
  UIPage* page = ui ? ui->CurrentPage() : nullptr;
  return page && page->sceneObject().name() == kGuidePage ? page : nullptr;
}

const engine::SceneObject* Shown(UIPage& page, std::string_view path) {
  const engine::Transform* found = page.transform().find(path);
  return found && found->sceneObject().activeInHierarchy() ? &found->sceneObject() : nullptr;
}

// The first step counts taps on the background while its hint shows; later showings of the hint ask
// for nothing.
bool HintAsksForATap() {
  const UIWindow* top = autoplay::TopWindow();
  GameGuideCtrl* guide = GameGuideCtrl::Instance();
  return top && top->sceneObject().name() == kTapAnywhereHint && guide &&
         guide->GetCurGuideType() == GuideType::ClickMap_101;
}

// Where the guide would have the player tap now, if anywhere.
const engine::SceneObject* GuideTarget() {
  UIPage* page = GuidePage();
  if (!page) return nullptr;
  const engine::SceneObject* target = Shown(*page, kFinger);
  if (!target && HintAsksForATap()) target = Shown(*page, kBackground);
  return target;
}

}  // namespace

void AutoPlayGuide::EachFrame(AutoPlayTaps& taps, bool fingerFree) {
  // Counted down before the finger is checked, so the wait also passes while others use it. After
  // a tap the next 6 calls only count, and the seventh looks for a target again.
  if (_settle > 0) {
    --_settle;
    return;
  }
  if (!fingerFree || taps.Tapping()) return;
  const engine::SceneObject* target = GuideTarget();
  // A refused tap leaves _settle at 0, so the same target is tried again on the next frame.
  if (!target || !taps.TapOn(*target)) return;
  ++_taps;
  _settle = kSettleFrames;
}
