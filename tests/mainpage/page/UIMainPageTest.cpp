// The main page over the running battle, as a player past the guide meets it: its counters, the bottom
// area's place under the ad flags, the top bar's fit under a notch, the skill bar's rows and the tabs.
#include <memory>
#include <string>
#include <vector>

#include "battle/cannons/BallDeckModel.h"
#include "battle/cannons/DeckModel.h"
#include "battle/fx/UIFXUpgradeBatterySpine.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/Long2.h"
#include "data/player/PlayerEvents.h"
#include "device/Haptics.h"
#include "device/HapticsDouble.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Frame.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "mainpage/page/MainPageFixture.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIController.h"

namespace mainpagetest {
namespace {

// Starts the game on a prepared player record, acts on the page by taps, events or its own
// setters, and checks what comes out: texts, visible objects, positions, scale, list rows and
// rendered pixels. The table-driven tests that start a game for each case drop it at the end of
// the pass, so a transform or page pointer is good only within its own case. Balances and skills
// are written straight into the record and followed by an event, which is what makes the page read
// them. OpenTheCannonTab is the common start of the tests on the cannon rows and must run before
// those rows are looked up.
class UIMainPageTest : public MainPageFixture {
 protected:
  engine::RectTransform* Rect(const std::string& path) {
    engine::SceneObject* go = Find(path);
    return go ? go->rectTransform() : nullptr;
  }
  // The event is sent with nothing but its type, so the new balance must already be in the record
  // when this is called.
  void RaiseMoney() {
    PlayerMoneyArgs money(EnumEventType::Event_Player_Money);
    EventDispatcher::Instance()->TriggerEvent(money);
  }
  static std::shared_ptr<SkillUse> Skill() { return std::make_shared<SkillUse>(); }
  // A missing object or list gives -1, so a wrong path cannot pass for a list with 0 rows.
  int ListCells(const std::string& list) {
    engine::SceneObject* go = Find(list);
    ScrollRectEx* scroll = go ? go->getComponent<ScrollRectEx>() : nullptr;
    return scroll ? static_cast<int>(scroll->Items().size()) : -1;
  }
  void OpenTheCannonTab();
};

TEST_F(UIMainPageTest, OpensWithTheCountersThePowerPanelAndTheCannonTabRemembered) {
  StartOnMainPage([](Player& p) {
    p.money = Foundation::Long2(12345);
    p.diamond = Foundation::Long2(67);
    p.buildPieceCount = 3;
  });
  EXPECT_EQ(TextOf("topRect/currencyBar/counters/moneyBg/moneyText"), "12345");
  EXPECT_EQ(TextOf("topRect/currencyBar/counters/diamondBg/diamondText"), "67");
  EXPECT_EQ(TextOf("topRect/currencyBar/counters/pieceBg/pieceText"), "3");
  EXPECT_TRUE(Shown("downRect/bottomArea/btnPanel/powerPanel")) << "the power panel stays open";
  EXPECT_FALSE(Shown("downRect/bottomArea/btnPanel/batteryPanel"));
  EXPECT_EQ(Page()->DownBtnType(), CurrentBtnType::Battery) << "set without an event";
  EXPECT_FALSE(Shown("topRect/activityGo"));
  EXPECT_FALSE(Shown("buffTipsGo/TipContenGo"));
  EXPECT_EQ(Page()->LastLv(), player().pveLv);
}

TEST_F(UIMainPageTest, ABurstOfMoneyEventsPulsesAndVibratesOnceAndRefreshesTheTextEachTime) {
  struct Case {
    bool vibrate;
    int vibrations;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.vibrate);
    auto haptics = std::make_shared<device::HapticsDouble>();
    StartOnMainPage([&](Player& p) {
      p.isVibrate = c.vibrate;
      p.ballDecks.clear();  // no cannon fires, so no hit pays in between
    });
    Play(0.5f);
    // Installed only after the opening half second, so vibrations from the page's start are not
    // counted; a fresh double for each case starts the count at zero.
    device::setHaptics(haptics);
    engine::Transform& bar = Find("topRect/currencyBar/counters/moneyBg")->transform();
    // Play(0.03f) steps two frames, so the three events fall within six frames, about 0.1 s. The
    // text is read before any frame is stepped, so it must be refreshed inside the event itself,
    // while the pulse is read after the frames.
    for (int i = 1; i <= 3; ++i) {
      player().money = Foundation::Long2(1000 * i);
      RaiseMoney();
      EXPECT_EQ(TextOf("topRect/currencyBar/counters/moneyBg/moneyText"), std::to_string(1000 * i));
      Play(0.03f);
      EXPECT_GT(bar.localScale().x, 1.f) << "one pulse runs through the burst";
    }
    Play(0.2f);
    EXPECT_FLOAT_EQ(bar.localScale().x, 1.f);
    int vibrations = 0;
    // Only this exact call counts, so other haptic calls the game may make do not disturb the
    // result.
    for (const std::string& call : haptics->texts()) vibrations += call == "vibrate(80,160)" ? 1 : 0;
    EXPECT_EQ(vibrations, c.vibrations);
    RaiseMoney();
    Play(0.02f);
    EXPECT_GT(bar.localScale().x, 1.f) << "a later burst pulses again";
    // The fixture's TearDown resets only the game and the log, so the test takes its double out
    // itself.
    device::setHaptics(nullptr);
    game.reset();
  }
}

TEST_F(UIMainPageTest, TheBottomAreaLeavesRoomForTheBannerUnlessAdsAreRemoved) {
  struct Case {
    const char* name;
    bool noAds;
    bool noAllAds;
    float y;
    bool removeAdsShown;
  };
  // The two flags act on different things: noAds alone brings the area from 170 down to 0 but
  // keeps the button, and the button goes only with noAllAds.
  const Case cases[] = {{"ads", false, false, 170.f, true},
                        {"forced ads removed", true, false, 0.f, true},
                        {"all ads removed", true, true, 0.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOnMainPage([&](Player& p) {
      p.noAds = c.noAds;
      p.noAllAds = c.noAllAds;
    });
    Play(1.f);  // the slides are home
    EXPECT_FLOAT_EQ(Rect("downRect")->anchoredPosition().y, c.y);
    EXPECT_EQ(Shown("topRect/topButtons/removeAdsBtn"), c.removeAdsShown);
    game.reset();
  }
}

TEST_F(UIMainPageTest, BuyingTheAdRemovalsMovesTheAreaAndHidesTheButtonAsTheEventsCome) {
  StartOnMainPage();
  Play(1.f);
  // No frame is stepped between a purchase and its checks, so the page must react within the call.
  // The first purchase moves the area only; the second hides the button.
  game->players().SetIAPNoAd();
  EXPECT_FLOAT_EQ(Rect("downRect")->anchoredPosition().y, 0.f);
  EXPECT_TRUE(Shown("topRect/topButtons/removeAdsBtn"));
  game->players().SetIAPNoAllAd();
  EXPECT_FALSE(Shown("topRect/topButtons/removeAdsBtn"));
}

// The bar's upper offset in design units: 0 without a notch, the notch's pixels scaled by 1920 / height.
TEST_F(UIMainPageTest, TheTopBarStaysBelowANotch) {
  struct Case {
    const char* name;
    int height;
    int notch;
    float offset;
  };
  // A notch pushes the bar down, hence the negative offset: 100 pixels on a 2340 high screen give
  // -100 * 1920 / 2340, about -82.05. The taller screen without a notch stays at 0, so height
  // alone must not move the bar.
  const Case cases[] = {{"1080 x 1920", 1920, 0, 0.f},
                        {"1080 x 2340", 2340, 0, 0.f},
                        {"1080 x 2340, notch", 2340, 100, -100.f * 1920.f / 2340.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOnMainPage();
    // The rectangle starts at the bottom edge and is shorter by the notch, 2240 of 2340 pixels,
    // which leaves the blocked strip at the top.
    h().engine().setScreen(1080, c.height,
                           engine::Rect(0.f, 0.f, 1080.f, static_cast<float>(c.height - c.notch)));
    h().step(kFrame);
    EXPECT_NEAR(Rect("topRect")->offsetMax().y, c.offset, 0.01f);
    game.reset();
  }
}

TEST_F(UIMainPageTest, TheSkillBarHasARowForEveryEightSkills) {
  struct Case {
    int skills;
    int rows;
  };
  // Rows are the skills divided by eight, rounded up: 16 fill two rows exactly and the 17th opens
  // a third.
  for (const Case c : {Case{0, 0}, Case{8, 1}, Case{16, 2}, Case{17, 3}}) {
    SCOPED_TRACE(c.skills);
    StartOnMainPage();
    Player& p = player();
    p.skills.clear();
    p.skillsNewBorn.clear();
    p.skillsIAP.clear();
    // The skills are dealt in turn to the three lists, so the rows must come from their sum: 17
    // become 6, 6 and 5, and no list alone would need more than one row.
    for (int i = 0; i < c.skills; ++i)
      (i % 3 == 0 ? p.skills : i % 3 == 1 ? p.skillsNewBorn : p.skillsIAP).push_back(Skill());
    UnlockSkillArgs unlocked(EnumEventType::Event_MainPage_UnlockSkill, SkillType::none);
    EventDispatcher::Instance()->TriggerEvent(unlocked);
    EXPECT_EQ(Page()->SkillRowCount(), c.rows);
    EXPECT_EQ(ListCells("downRect/bottomArea/scrollViewEx"), c.rows);
    game.reset();
  }
}

TEST_F(UIMainPageTest, TheSortingOrderSettersKeepLowOrdersWithThePage) {
  StartOnMainPage();
  struct Case {
    int order;
    int applied;
  };
  // Orders below 1 are raised to 1 and higher ones are kept. All cases run on the same page, so
  // each one overwrites the order set before it.
  for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{50, 50}}) {
    SCOPED_TRACE(c.order);
    Page()->SetMoneyBgOrder(c.order);
    Page()->SetDiamondBgOrder(c.order);
    Page()->SetPropBtnBg(c.order);
    for (const char* path : {"topRect/currencyBar/counters/moneyBg", "topRect/currencyBar/counters/diamondBg",
                             "downRect/bottomArea/propBtn"})
      EXPECT_EQ(Find(path)->getComponent<UIDepth>()->SortingOrder(), c.applied) << path;
  }
}

// A player past the guide's tab step with one cannon, the cannon tab shown by a tap.
void UIMainPageTest::OpenTheCannonTab() {
  StartOnMainPage([](Player& p) {
    // Enough to pay for the upgrade that the burst test buys on the cannon's row.
    p.money = Foundation::Long2(1000000);
    p.ballDecks.set(BallType::general, 1);
    auto tabs = std::make_shared<GuidePlayer>();  // the guide's tab step, which frees the tabs
    tabs->guideType = GuideType::OpenPopup_201;
    tabs->isComplete = true;
    p.hadGuideIds.push_back(tabs);
  });
  Play(1.f);
  const auto tab = Tap("downRect/bottomArea/batteryBtn");
  Play(0.5f);
  // A fatal assertion here ends only this helper, not the calling test; the message names the
  // objects that the tap hit and clicked.
  ASSERT_TRUE(Shown("downRect/bottomArea/btnPanel/batteryPanel")) << tab.hitPath << " / " << tab.clickedPath;
}

// The page's first tab event fills every tab's list, the hidden ones too; their rows wake only when their
// tab shows, and must show their kinds then, not the template's sample texts.
TEST_F(UIMainPageTest, TheCannonTabFilledWhileHiddenShowsEachKindWhenOpened) {
  OpenTheCannonTab();
  const std::string content = "downRect/bottomArea/btnPanel/batteryPanel/batteryList/Viewport/Content/";
  engine::Transform& rows = Find(content)->transform();
  // Rows 0 and 1 are fetched by index below, so the test stops here if they do not exist.
  ASSERT_GE(rows.childCount(), 2);
  auto text = [&](int row, const char* part) {
    engine::Transform* found = rows.getChild(row)->find(part);
    engine::Text* t = found ? found->sceneObject().getComponent<engine::Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
  };
  // A part that is not found counts as not shown, just like an inactive one.
  auto shown = [&](int row, const char* part) {
    engine::Transform* found = rows.getChild(row)->find(part);
    return found && found->sceneObject().activeInHierarchy();
  };
  EXPECT_EQ(text(0, "_name"), "Cannon");
  EXPECT_EQ(text(0, "_lvT"), "LV 1");
  EXPECT_TRUE(shown(0, "_unlockGo"));
  EXPECT_EQ(text(1, "_name"), "Shotgun");
  EXPECT_TRUE(shown(1, "_lockGo")) << "a kind not owned shows its lock block";
  EXPECT_FALSE(shown(1, "_unlockGo"));
}

// An upgrade bought on the cannon row bursts over that cannon's slot on the ring, drawn on the UI effect
// layer, and the burst goes back to the pool 25 frames later.
TEST_F(UIMainPageTest, ACannonUpgradeBurstsOverItsSlotForTwentyFiveFrames) {
  OpenTheCannonTab();
  const std::string up =
      "downRect/bottomArea/btnPanel/batteryPanel/batteryList/Viewport/Content/UIBatteryUpPanelItem/_unlockGo/"
      "_upBtn_1";
  // Copied before the tap, because the purchase changes the same entry in the record.
  const int level = *player().ballDecks.tryGet(BallType::general);
  const auto press = Tap(up);
  ASSERT_EQ(*player().ballDecks.tryGet(BallType::general), level + 1)
      << press.hitPath << " / " << press.clickedPath;
  h().step(kFrame);
  UIController* ui = UIController::Instance();
  // Looked up anew on each call, so that the frame count at the end can see the burst leave the
  // effect root.
  auto burst = [ui]() -> UIFXUpgradeBatterySpine* {
    return ui->FxRoot()->sceneObject().getComponentInChildren<UIFXUpgradeBatterySpine>();
  };
  UIFXUpgradeBatterySpine* shown = burst();
  ASSERT_NE(shown, nullptr) << "the burst stands under the effect root";
  engine::SceneObject* deck = engine::SceneObject::findWithTag("Deck");
  ASSERT_NE(deck, nullptr);
  // The cannon is seen by the main camera and the burst by the UI camera, so their world positions
  // compare only after both are turned into screen pixels.
  const engine::Vector2 slot = engine::ui::worldToScreenPoint(
      engine::Camera::main(),
      deck->getComponent<DeckModel>()->Cannon(BallType::general)->transform().position());
  const engine::Vector2 at = engine::ui::worldToScreenPoint(ui->UICamera(), shown->transform().position());
  EXPECT_NEAR(at.x, slot.x, 1.f);
  EXPECT_NEAR(at.y, slot.y, 1.f);
  // Drawn: the same moment with and without it differs around the slot.
  const engine::render::Frame with = h().renderFrame();
  shown->sceneObject().setActive(false);
  // No frame is stepped between the two pictures, so nothing but the hidden burst should differ.
  // It is then switched on again to finish its run.
  const engine::render::Frame without = h().renderFrame();
  shown->sceneObject().setActive(true);
  int changed = 0;
  // Screen points count y from the bottom and the picture's rows from the top, so y is flipped by
  // the 1920 pixel screen height.
  const int cx = static_cast<int>(slot.x), cy = 1920 - static_cast<int>(slot.y);
  for (int y = cy - 60; y <= cy + 60; ++y)
    for (int x = cx - 60; x <= cx + 60; ++x)
      if (with.at(x, y) != without.at(x, y)) ++changed;
  EXPECT_GT(changed, 500) << "the burst draws over the slot";
  // Starts at 1 for the frame already stepped after the tap; 24 more steps until the burst is gone
  // give 25. The limit of 40 ends the loop, and fails the check, if it never goes.
  int frames = 1;
  for (; frames < 40 && burst(); ++frames) h().step(kFrame);
  EXPECT_NEAR(frames, 25, 1) << "returned to the pool 25 frames after the tap";
}

}  // namespace
}  // namespace mainpagetest
