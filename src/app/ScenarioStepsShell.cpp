// The shell around the battle: the shop and its payments, tasks, the leaderboard and a rival's level, an
// activity, an air
// vehicle, a skin, and the language switched in the settings.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AutoPlayTaps.h"
#include "app/ScenarioSteps.h"
#include "device/GamePlayerDouble.h"
#include "device/StoreClientDouble.h"
#include "engine/app/Engine.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace scenario {

namespace {

constexpr std::string_view kShopContent = "bg/scroll/Viewport/Content/";
constexpr float kActivityMaxSeconds = 240.f;

std::string ShopCell(std::string_view cell) {
  return std::string(kShopContent) + std::string(cell);
}

constexpr float kGrantMaxSeconds = 4.f;

// Time for bought goods to land (a fly-in, the store's answer) until the saved record differs from `before`.
void WaitForTheGrant(ScenarioRun& run, const engine::SaveJson& before) {
  for (float waited = 0.f; waited < kGrantMaxSeconds && run.SavedRecord() == before; waited += 0.5f)
    run.screen.Play(0.5f);
}

// A tap on a shop cell, then the gold confirmation's yes when it asks, then time for the goods to land
// (a fly-in) until the saved record changes; false when the cell is not shown.
bool BuyInShop(ScenarioRun& run, std::string_view cell) {
  const engine::SaveJson before = run.SavedRecord();
  if (!run.screen.TapInWindow(ShopCell(cell))) {
    run.NotDone("the shop shows no " + std::string(cell));
    return false;
  }
  run.screen.Play(0.5f);
  if (run.screen.WindowName() == "UIShopPopupTip") {
    run.screen.TapInWindow("bg/ConfirmBtn");
    run.screen.Play(0.5f);
  }
  WaitForTheGrant(run, before);
  return true;
}

std::string Shows(const engine::SaveJson& record, const char* key) {
  return std::string(key) + " " + record.value(key, engine::SaveJson()).dump();
}

std::vector<std::string> TextsOf(const engine::SceneObject* root) {
  std::vector<std::string> texts;
  if (root)
    for (const engine::Text* text : root->getComponentsInChildren<engine::Text>())
      if (!text->text().empty()) texts.push_back(text->text());
  return texts;
}

// A number as a counter shows it: "4666", "12.5K", "3M".
double ShownAmount(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  switch (end && *end ? *end : ' ') {
    case 'K':
      return value * 1e3;
    case 'M':
      return value * 1e6;
    case 'B':
      return value * 1e9;
    default:
      return value;
  }
}

// The first active descendant whose name starts with `prefix` and whose name passes `accept`.
engine::SceneObject* FindShown(engine::Transform& from, std::string_view prefix,
                               bool (*accept)(const std::string&)) {
  for (int i = 0; i < from.childCount(); ++i) {
    engine::Transform& child = *from.getChild(i);
    if (!child.sceneObject().activeInHierarchy()) continue;
    if (child.name().rfind(prefix, 0) == 0 && accept(child.name())) return &child.sceneObject();
    if (engine::SceneObject* found = FindShown(child, prefix, accept)) return found;
  }
  return nullptr;
}

// FindShown over every active root of the scene: lists and bubbles open on top of everything, outside
// the page and its windows.
engine::SceneObject* FindShownAnywhere(ScenarioRun& run, std::string_view prefix,
                                       bool (*accept)(const std::string&)) {
  for (engine::Transform* root : run.host.Engine().sceneTree().roots())
    if (root->sceneObject().activeInHierarchy())
      if (engine::SceneObject* found = FindShown(*root, prefix, accept)) return found;
  return nullptr;
}

// The first row with a see button (every rival's row has one, the player's has none).
engine::SceneObject* FirstSeeButton(engine::SceneObject* rows) {
  for (int i = 0; rows && i < rows->transform().childCount(); ++i) {
    engine::Transform* see = rows->transform().getChild(i)->find("itemGo/seeBtn");
    if (see && see->sceneObject().activeInHierarchy()) return &see->sceneObject();
  }
  return nullptr;
}

constexpr float kRivalWatchSeconds = 3.f;

// A rival's level watched on the rival page, which shows that rival's name, then the way back to the main
// page by the page's back button; false when no rival could be watched (the leaderboard is still open).
bool WatchARival(ScenarioRun& run, engine::SceneObject* rows) {
  engine::SceneObject* see = FirstSeeButton(rows);
  run.Check(see != nullptr, "the leaderboard shows no rival with a see button");
  if (!see) return false;
  const engine::Transform* name = see->transform().parent()->find("nameText");
  const engine::Text* rivalName = name ? name->sceneObject().getComponent<engine::Text>() : nullptr;
  const std::string rival = rivalName ? rivalName->text() : std::string();
  run.screen.TapObject(*see);
  run.screen.Play(0.6f);
  if (run.screen.PageName() != "UIRankGamePage") {
    run.Check(false, "the see button opened the page " + run.screen.PageName() + ", not the rival page");
    return run.screen.WindowName() != "UIRankingWindow";
  }
  const auto texts = TextsOf(run.screen.ShownOnPage(""));
  run.Check(std::find(texts.begin(), texts.end(), rival) != texts.end(),
            "the rival page does not show the rival's name '" + rival + "'");
  run.screen.Play(kRivalWatchSeconds);
  run.Check(run.screen.TapOnPage("top/backBtn"), "the rival page shows no back button");
  run.screen.Play(0.6f);
  run.Check(run.screen.PageName() == kMainPage,
            "the rival page's back button led to " + run.screen.PageName() + ", not the main page");
  if (run.screen.WindowName() == "UIRankingWindow") CloseTheWindow(run, "bg/closeBtn");
  return true;
}

bool NamesChineseOption(const std::string& name) {
  return name.find("中文") != std::string::npos || name.find("简体") != std::string::npos;
}

}  // namespace

constexpr std::string_view kShopTabRows =
    "downRect/bottomArea/btnPanel/shopTabPanel/shopTabList/Viewport/Content";

// The ads-removal popup from its main-page button, its pack of all ads' removal bought through the store.
void BuyTheAdsRemovalPack(ScenarioRun& run) {
  if (!OpenFromMainPage(run, "topRect/topButtons/removeAdsBtn", "UIShopPopup_Min")) return;
  const engine::SaveJson before = run.SavedRecord();
  run.devices.store->queuePurchase(device::PurchaseOutcome::Pending);
  run.screen.TapInWindow("bg/giftGo/removeAllAdsGo/item");
  WaitForTheGrant(run, before);
  run.Check(run.SavedRecord().value("noAllAds", false),
            "the popup's removal of all ads is not in the record");
  if (!run.screen.WindowName().empty()) CloseTheWindow(run, "bg/CloseBtn");
}

// The bomb button uses the bombs in stock; with none left it opens the bomb shop, where one is bought
// with diamonds.
void BuyABombInTheBombShop(ScenarioRun& run) {
  for (int tap = 0; tap < 4 && run.screen.WindowName().empty(); ++tap) {
    if (!run.screen.TapOnPage("propButtons/BoomBtn")) break;
    run.screen.Play(1.f);
  }
  if (run.screen.WindowName() != "UIShopBoomWindow") {
    run.NotDone("the bomb button opened no bomb shop once the bombs were used");
    return;
  }
  const engine::SaveJson before = run.SavedRecord();
  run.screen.TapInWindow("bg/DiamondBtn");
  run.screen.Play(1.f);
  run.Check(Amount(run.SavedRecord(), "diamond") < Amount(before, "diamond"),
            "the bomb shop's diamond button took no diamonds");
  if (!run.screen.WindowName().empty()) CloseTheWindow(run, "bg/CloseBtn");
}

// A power row's description button shows its bubble over the page; a tap anywhere puts it away.
void ReadAPowerDescription(ScenarioRun& run) {
  AnswerTheWindowsOverThePage(run);
  OpenTab(run.screen, "downRect/bottomArea/powerBtn");
  run.screen.Play(0.5f);
  AnswerTheWindowsOverThePage(run);
  if (!run.screen.TapOnPage(
          "downRect/bottomArea/btnPanel/powerPanel/powerList/Viewport/Content/UIPowerPanelItem/_descBtn")) {
    run.NotDone("the power tab shows no description button");
    return;
  }
  run.screen.Play(0.3f);
  engine::SceneObject* bubble = FindShownAnywhere(run, "UIDescTips", [](const std::string&) { return true; });
  run.Check(bubble != nullptr, "the description button showed no bubble");
  if (!bubble) return;
  const engine::Handle<engine::SceneObject> shown(bubble);
  const engine::Transform* catcher = bubble->transform().find("EventImage");
  if (catcher) run.screen.TapObject(catcher->sceneObject());
  run.screen.Play(0.5f);
  run.Check(!shown || !shown->activeInHierarchy(), "a tap did not put the description bubble away");
}

// The shop's small screens a player meets from the main page.
void SmallShopScreens(ScenarioRun& run) {
  BuyTheAdsRemovalPack(run);
  BuyABombInTheBombShop(run);
  ReadAPowerDescription(run);
}

// The shop tab shows its first two rows without a scroll: the removal of all ads, then of the forced
// ones (the interstitials), which the player buys; the levels after it end without an interstitial.
constexpr int kForcedAdsRow = 1;

// A store purchase from the main page's shop tab, granted once into the record.
void BuyOnTheShopTab(ScenarioRun& run) {
  if (!run.screen.ShownOnPage(kShopTabRows)) run.screen.TapOnPage("downRect/bottomArea/shopTabBtn");
  run.screen.Play(0.6f);
  engine::SceneObject* rows = run.screen.ShownOnPage(kShopTabRows);
  engine::Transform* row = rows && rows->transform().childCount() > kForcedAdsRow
                               ? rows->transform().getChild(kForcedAdsRow)
                               : nullptr;
  engine::Transform* button = row ? row->find("_selfBtn") : nullptr;
  if (!button || !button->sceneObject().activeInHierarchy() ||
      !AutoPlayTaps::Reaches(button->sceneObject())) {
    run.NotDone("the shop tab shows no second row a finger reaches");
    return;
  }
  const engine::SaveJson before = run.SavedRecord();
  run.devices.store->queuePurchase(device::PurchaseOutcome::Pending);
  run.screen.TapObject(button->sceneObject());
  WaitForTheGrant(run, before);
  run.screen.Play(1.f);
  run.Check(!before.value("noAds", false) && run.SavedRecord().value("noAds", false),
            "the shop tab's removal of the forced ads is not in the record");
  run.screen.TapOnPage("downRect/bottomArea/btnPanel/closePanelBtn");
}

void Shop(ScenarioRun& run) {
  if (!OpenFromMainPage(run, "topRect/topButtons/shopBtn", "UIShopPopup")) return;
  device::StoreClientDouble& store = *run.devices.store;
  const engine::SaveJson start = run.SavedRecord();
  run.screen.Play(1.f);

  // A store order, whose confirmation is lost so that the store delivers it once more.
  store.dropConfirmations = true;
  store.queuePurchase(device::PurchaseOutcome::Pending);
  if (BuyInShop(run, "diamondPanel/list/Viewport/Content/row/cell0")) {
    const engine::SaveJson bought = run.SavedRecord();
    const double gain = Amount(bought, "diamond") - Amount(start, "diamond");
    run.Check(gain > 0, "a store purchase of diamonds granted none: " + Shows(bought, "diamond"));
    store.redeliver();
    run.screen.Play(1.f);
    const engine::SaveJson again = run.SavedRecord();
    run.Check(Amount(again, "diamond") == Amount(bought, "diamond"),
              "the store's second delivery of one order granted its diamonds again");
  }
  store.dropConfirmations = false;
  store.redeliver();
  run.screen.Play(0.5f);

  // A purchase the store refuses grants nothing.
  const engine::SaveJson beforeFailure = run.SavedRecord();
  store.queuePurchase(device::PurchaseOutcome::Failed);
  if (BuyInShop(run, "diamondPanel/list/Viewport/Content/row/cell0")) {
    const engine::SaveJson failed = run.SavedRecord();
    run.Check(Amount(failed, "diamond") == Amount(beforeFailure, "diamond"),
              "a failed purchase granted diamonds");
  }

  // Gold for a video whose end the ad network reports two times: it pays once, the cell's gold and its
  // bonus (half as much again), so less than twice the cell's gold. Then gold for diamonds, then a piece
  // payment.
  const std::string videoCell = "moneyPanel/list/Viewport/Content/row/cell0";
  const auto cellTexts = TextsOf(run.screen.ShownInWindow(ShopCell(videoCell)));
  const double shownGold = cellTexts.empty() ? 0.0 : ShownAmount(cellTexts.front());
  run.devices.platform->queueReward(device::AdOutcome::Twice);
  const engine::SaveJson beforeVideo = run.SavedRecord();
  if (BuyInShop(run, videoCell)) {
    const double gain = Amount(run.SavedRecord(), "money") - Amount(beforeVideo, "money");
    run.Check(gain > 0, "the shop's video reward paid no gold");
    run.Check(gain < 2 * shownGold, "a video whose end was reported twice paid " + std::to_string(gain) +
                                        " gold for a cell of " + std::to_string(shownGold));
  }
  const engine::SaveJson beforeDiamonds = run.SavedRecord();
  if (BuyInShop(run, "moneyPanel/list/Viewport/Content/row/cell1")) {
    const engine::SaveJson paid = run.SavedRecord();
    run.Check(Amount(paid, "diamond") < Amount(beforeDiamonds, "diamond") &&
                  Amount(paid, "money") > Amount(beforeDiamonds, "money"),
              "gold bought with diamonds did not trade diamonds for gold: " + Shows(paid, "diamond") + ", " +
                  Shows(paid, "money") + " after " + Shows(beforeDiamonds, "diamond") + ", " +
                  Shows(beforeDiamonds, "money"));
  }
  const engine::SaveJson beforePieces = run.SavedRecord();
  if (BuyInShop(run, "skinPanel/list/Viewport/Content/row/cell0")) {
    const engine::SaveJson paid = run.SavedRecord();
    if (paid == beforePieces)
      run.NotDone("the skin-piece cell changed nothing in the record (too few pieces?)");
  }
  CloseTheWindow(run, "bg/top/CloseBtn");
  BuyOnTheShopTab(run);
  SmallShopScreens(run);
}

void SideWindows(ScenarioRun& run) {
  if (OpenFromMainPage(run, "topRect/topButtons/taskBtn", "UITaskWindow")) {
    const engine::SaveJson before = run.SavedRecord();
    if (run.screen.TapInWindow("Bg/DailyList/Viewport/Content/Row/GainBtn")) {
      run.screen.Play(1.f);
      const engine::SaveJson claimed = run.SavedRecord();
      run.Check(claimed.value("dailyTaskList", engine::SaveJson::array()) !=
                    before.value("dailyTaskList", engine::SaveJson::array()),
                "claiming a daily task changed nothing in the saved tasks");
    } else {
      run.NotDone("no daily task was ready to claim");
    }
    run.Check(Int(before, "login_daily") >= 1 || Int(before, "finishGame_daily") >= 1,
              "the daily counters count neither the login nor the levels");
    CloseTheWindow(run, "Bg/CloseBtn");
  }
  if (OpenFromMainPage(run, "topRect/topButtons/rankingBtn", "UIRankingWindow")) {
    engine::SceneObject* rows = run.screen.ShownInWindow("bg/list/Viewport/Content");
    run.Check(rows != nullptr, "the leaderboard shows no list");
    if (!WatchARival(run, rows)) CloseTheWindow(run, "bg/closeBtn");
  }
}

void Activity(ScenarioRun& run) {
  if (!OpenFromMainPage(run, "topRect/topButtons/activityBtn", "UIActivityWindow")) return;
  if (!run.screen.TapInWindow("Bg/List/Viewport/Content/Row/HaveGo/StartBtn")) {
    run.NotDone("the activity window shows no start button");
    CloseTheWindow(run, "Bg/CloseBtn");
    return;
  }
  bool resultShown = false;
  const bool ended = run.screen.PlayUntil(
      [&] {
        if (run.screen.WindowName() == "UIGameResultWindow_Activity") resultShown = true;
        AnswerTheWindow(run);
        return resultShown && run.screen.WindowName().empty() && run.screen.PageName() == kMainPage;
      },
      kActivityMaxSeconds);
  run.Check(resultShown, "the activity's run showed no result window");
  run.Check(ended, "the activity did not come back to the main page");
  const engine::SaveJson record = run.SavedRecord();
  const auto activities = record.value("activityPlayers", engine::SaveJson::array());
  run.Check(!activities.empty() && activities[0].value("chanllegeCount", 0) > 0,
            "the saved activity counts no try");
}

// A cell of the interface tab's first group that the player has and does not use yet (no tick).
engine::SceneObject* OtherInterfaceSkin(engine::SceneObject* content) {
  if (!content || content->transform().childCount() == 0) return nullptr;
  engine::Transform* cells = content->transform().getChild(0)->find("ItemBg");
  for (int i = 0; cells && i < cells->childCount(); ++i) {
    engine::Transform* have = cells->getChild(i)->find("HaveGo");
    engine::Transform* tick = have ? have->find("Gou") : nullptr;
    if (have && tick && have->sceneObject().activeInHierarchy() && !tick->sceneObject().activeSelf())
      return &have->sceneObject();
  }
  return nullptr;
}

void PutPiecesIn(ScenarioRun& run) {
  if (!OpenFromMainPage(run, "topRect/topButtons/buildBtn", "UIBuildWindow")) return;
  const engine::SaveJson before = run.SavedRecord();
  const int pieces = Int(before, "buildPieceCount");
  engine::SceneObject* add = run.screen.ShownInWindow("bg/addpieceBtn");
  run.Check(add != nullptr, "the build window shows no add button");
  // The held button puts one piece in at each firing.
  if (add) run.screen.HoldObject(*add, 3.f);
  run.screen.Play(1.f);
  if (run.screen.WindowName() == "UIBuildOfflineWindow") {
    run.remembered["vehicleBuilt"] = true;
    run.screen.TapInWindow("bg/confirmBtn");
    run.screen.Play(0.5f);
  }
  const engine::SaveJson after = run.SavedRecord();
  run.Check(pieces == 0 || Int(after, "buildPieceCount") == 0, "the held add button left pieces out");
  run.Check(pieces == 0 || after.value("unlockAirVehicleDic", engine::SaveJson()) !=
                               before.value("unlockAirVehicleDic", engine::SaveJson()),
            "the pieces put in are not in the record");
  CloseTheWindow(run, "bg/homeBtn");
}

void VehicleAndSkin(ScenarioRun& run) {
  // A new player has half of vehicle 1's pieces here; the first cycle's end brings the rest.
  PutPiecesIn(run);
  if (OpenFromMainPage(run, "topRect/topButtons/skinBtn", "UISkinWindow")) {
    const engine::SaveJson before = run.SavedRecord();
    // A new player owns one cannon skin, the one in use; a running event dresses the interface in its
    // skin, so the plain interface is the one there is to choose back.
    run.Check(run.screen.TapInWindow("Bg/Tabs/UIToggle"), "the skin window shows no interface tab");
    run.screen.Play(1.f);
    engine::SceneObject* other = OtherInterfaceSkin(run.screen.ShownInWindow("Bg/Scroll/Viewport/Content"));
    run.Check(other != nullptr, "the interface tab shows no other skin the player has");
    if (other) run.screen.TapObject(*other);
    run.screen.Play(0.5f);
    const engine::SaveJson after = run.SavedRecord();
    run.Check(
        after.value("curUISkinId", engine::SaveJson()) != before.value("curUISkinId", engine::SaveJson()),
        "choosing another interface skin changed nothing in the record");
    CloseTheWindow(run, "Bg/CloseBtn");
  }
}

void Language(ScenarioRun& run) {
  if (!OpenFromMainPage(run, "topRect/topButtons/settingBtn", "UISettingWindow")) return;
  const engine::SaveJson before = run.SavedRecord();
  const auto textsBefore = TextsOf(run.screen.ShownInWindow(""));
  const auto pageBefore = TextsOf(run.screen.ShownOnPage(""));
  if (!run.screen.TapInWindow("Bg/LanguageDrop")) {
    run.NotDone("the settings window shows no language list");
    return;
  }
  run.screen.Play(0.3f);
  engine::SceneObject* chinese = FindShownAnywhere(run, "Item ", NamesChineseOption);
  run.Check(chinese != nullptr, "the language list shows no Chinese");
  if (!chinese) return;
  run.screen.TapObject(*chinese);
  run.screen.Play(0.5f);
  const engine::SaveJson after = run.SavedRecord();
  run.Check(Int(after, "language") != Int(before, "language"), "the saved language did not change");
  const auto textsAfter = TextsOf(run.screen.ShownInWindow(""));
  run.Check(textsAfter != textsBefore, "the settings window's texts did not follow the language");
  CloseTheWindow(run, "Bg/CloseBtn");
  run.Check(TextsOf(run.screen.ShownOnPage("")) != pageBefore,
            "the main page's texts did not follow the language");
}

}  // namespace scenario
