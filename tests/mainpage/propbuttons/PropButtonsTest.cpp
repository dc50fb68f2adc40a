// The main page's floating prop buttons over the running battle, as a player meets them after the guide's
// bomb step: taps on the buttons, the rewarded video answered by the platform double, time stepped.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/props/MulmatePropModel.h"
#include "battle/props/PropCtrl.h"
#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "device/GamePlayerDouble.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "mainpage/page/UIMainPage.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"

namespace {

using namespace std::chrono_literals;
using device::AdOutcome;
using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

constexpr char kPage[] = "UICanvas/UIContent/UIMainPage_Skin1/propButtons/";
constexpr char kWindows[] = "UICanvas/UIContent/UIMainPage_Skin1/WindowContent/";
constexpr auto kStart = std::chrono::sys_days(std::chrono::year(2024) / 3 / 4) + 9h;

class PropButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override {
    game.reset();
    engine::Log::resetForTests();
  }

  // A player past the guide's bomb step, started again so the page is made as the start-up makes it.
  GameHarness& Start(const std::function<void(Player&)>& prepare = {}) {
    game.reset();
    raised.clear();
    watchers.clear();
    java = std::make_shared<device::GamePlayerDouble>();
    GameHarnessOptions options;
    options.platform = java;
    options.engine.utcStart = kStart;
    game = std::make_unique<GameHarness>(std::move(options));
    Player& player = game->players().player();
    for (GuideType step : {GuideType::UnlockBattery_103, GuideType::UseBoomProp_302}) {
      auto done = std::make_shared<GuidePlayer>();
      done->guideType = step;
      done->isComplete = true;
      player.hadGuideIds.push_back(done);
    }
    player.isUseBoomProp = true;
    if (prepare) prepare(player);
    game->quit();
    game->restart();
    java->clear();
    return *game;
  }

  engine::SceneObject* Find(const std::string& path) { return game->harness().find(kPage + path); }
  bool Shown(const std::string& path) {
    engine::SceneObject* object = Find(path);
    return object && object->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) {
    engine::SceneObject* object = Find(path);
    engine::Text* text = object ? object->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  float X(const std::string& path) {
    engine::SceneObject* object = Find(path);
    return object && object->rectTransform() ? object->rectTransform()->anchoredPosition().x : 0.f;
  }
  void Tap(const std::string& path) { game->harness().tap(kPage + path); }
  void RunFor(float seconds) { game->harness().runFor(seconds); }

  std::shared_ptr<PropUse> VideoRecord(PropType type) {
    for (const auto& record : game->players().player().propsVedio)
      if (record->typeId == type) return record;
    return nullptr;
  }
  int Calls(const std::string& text) {
    int count = 0;
    for (const std::string& call : java->texts())
      if (call == text) ++count;
    return count;
  }
  int CallsTo(const std::string& method) { return static_cast<int>(java->callsTo(method).size()); }
  // Bomb shots in flight on the map.
  int BombsFlying() {
    int count = 0;
    for (engine::Transform* root : game->engine().sceneTree().roots())
      count += static_cast<int>(root->sceneObject().getComponentsInChildren<MulmatePropModel>(false).size());
    return count;
  }
  int Raised(EnumEventType type) {
    int count = 0;
    for (EnumEventType seen : raised)
      if (seen == type) ++count;
    return count;
  }
  void Watch(EnumEventType type) {
    watchers.push_back(
        {type, EventDispatcher::Instance()->AddListener(
                   type, Listener::lambda([this, type](BaseEventArgs&) { raised.push_back(type); }))});
  }

  std::shared_ptr<device::GamePlayerDouble> java;
  std::unique_ptr<GameHarness> game;
  std::vector<EnumEventType> raised;
  std::vector<std::pair<EnumEventType, Listener>> watchers;
};

// The skill rush button shows 3 s into the level; a tap sends it off the screen and plays the video.
TEST_F(PropButtonsTest, AVideoBuffStartsOnlyWhenTheVideoIsWatchedOrAdsAreRemoved) {
  struct Case {
    const char* name;
    AdOutcome outcome;
    bool noAllAds;
    bool buffRuns;
    int videosShown;
    int adShownEvents;
  };
  const Case cases[] = {
      {"video watched", AdOutcome::Success, false, true, 1, 1},
      {"video failed", AdOutcome::Failure, false, false, 1, 0},
      {"all ads removed", AdOutcome::Failure, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start([&](Player& p) { p.noAllAds = c.noAllAds; });
    java->rewardDefault = {c.outcome, 0.0};
    EXPECT_FALSE(Shown("VedioBtn_Skill")) << "not before its show time";
    RunFor(3.1f);
    ASSERT_TRUE(Shown("VedioBtn_Skill"));
    const float home = X("VedioBtn_Skill");
    Tap("VedioBtn_Skill");
    game->harness().steps(2);
    EXPECT_GT(X("VedioBtn_Skill"), home + 1000.f) << "off the right edge";
    EXPECT_EQ(CallsTo("showTreskRewardAd"), c.videosShown);
    EXPECT_EQ(Calls("TrackRewardButtonClick(StopFunc)"), 1);
    EXPECT_EQ(Calls(R"(TAEventPropertie(qv_ad_show,{"ad_pos":"skill"}))"), c.adShownEvents);
    auto record = VideoRecord(PropType::skillUpTime);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->state, c.buffRuns ? PropUseState::Using : PropUseState::None);
    EXPECT_FLOAT_EQ(PropCtrl::Instance()->SkillCutCd, c.buffRuns ? 0.3f : 0.f);
    RunFor(1.f);
    EXPECT_EQ(TextOf("VedioBtn_Skill/timeText"), c.buffRuns ? "58S" : "");
    game.reset();
  }
}

TEST_F(PropButtonsTest, TheBuffRunsOutOnTheNetworkClockAndEndsForTheBattle) {
  Start();
  java->rewardDefault = {AdOutcome::Success, 0.0};
  RunFor(3.1f);
  Tap("VedioBtn_Skill");
  // The text is written every 0.05 s: half a second past a whole one reads clearly.
  RunFor(30.5f);
  EXPECT_EQ(TextOf("VedioBtn_Skill/timeText"), "29S");
  RunFor(30.f);
  EXPECT_EQ(TextOf("VedioBtn_Skill/timeText"), "");
  EXPECT_EQ(VideoRecord(PropType::skillUpTime)->state, PropUseState::None);
  EXPECT_FLOAT_EQ(PropCtrl::Instance()->SkillCutCd, 0.f);
}

// A level won mid-buff hides the button; it comes back with the offer, and the buff is over for the
// battle too, so the skills' cooldown is the full one again.
TEST_F(PropButtonsTest, ALevelUpMidBuffEndsTheBuffWhenTheOfferComesBack) {
  Start();
  java->rewardDefault = {AdOutcome::Success, 0.0};
  RunFor(3.1f);
  Tap("VedioBtn_Skill");
  RunFor(5.f);
  ASSERT_FLOAT_EQ(PropCtrl::Instance()->SkillCutCd, 0.3f);
  Watch(EnumEventType::Event_Prop_End);
  game->players().AddPveLv(1);
  game->harness().step();
  EXPECT_FALSE(Shown("VedioBtn_Skill"));
  RunFor(3.1f);
  ASSERT_TRUE(Shown("VedioBtn_Skill"));
  EXPECT_EQ(VideoRecord(PropType::skillUpTime)->state, PropUseState::None);
  EXPECT_FLOAT_EQ(PropCtrl::Instance()->SkillCutCd, 0.f);
  EXPECT_EQ(Raised(EnumEventType::Event_Prop_End), 1);
  EXPECT_EQ(TextOf("VedioBtn_Skill/timeText"), "");
  EXPECT_EQ(X("VedioBtn_Skill"), X("VedioBtn_Auto")) << "back home in its column";
}

TEST_F(PropButtonsTest, TheFirstBombIsFreeAndDropsOneBomb) {
  Start([](Player& p) { p.isUseBoomProp = false; });
  Watch(EnumEventType::Event_Prop_Start);
  RunFor(9.1f);
  ASSERT_TRUE(Shown("VedioBtn_Boom"));
  EXPECT_FALSE(Shown("VedioBtn_Boom/vedioImg")) << "no video tag on the free bomb";
  Tap("VedioBtn_Boom");
  EXPECT_EQ(CallsTo("showTreskRewardAd"), 0);
  EXPECT_EQ(Calls(R"(TAEventPropertie(Novice guidance,{"join":"boom"}))"), 1);
  EXPECT_TRUE(game->players().player().isUseBoomProp);
  EXPECT_EQ(BombsFlying(), 1);
  EXPECT_EQ(Raised(EnumEventType::Event_Prop_Start), 1);
  game->harness().steps(3);
  EXPECT_EQ(BombsFlying(), 1) << "a refill drops no second bomb";
  EXPECT_EQ(VideoRecord(PropType::boom)->state, PropUseState::None);
}

TEST_F(PropButtonsTest, TheBombButtonUsesABombOrOpensTheBombShop) {
  struct Case {
    int bombs;
    std::string countAfter;
    int bombsFlying;
    bool shopOpen;
  };
  for (const Case& c : {Case{3, "2", 1, false}, Case{0, "0", 0, true}}) {
    SCOPED_TRACE(c.bombs);
    Start([&](Player& p) { p.boomCount = c.bombs; });
    Watch(EnumEventType::Event_Prop_Start);
    RunFor(1.f);  // the page's side columns have slid in
    Watch(EnumEventType::Event_MainPage_ItemAnimation);
    ASSERT_TRUE(Shown("BoomBtn"));
    EXPECT_EQ(TextOf("BoomBtn/propCountText"), std::to_string(c.bombs));
    Tap("BoomBtn");
    EXPECT_EQ(TextOf("BoomBtn/propCountText"), c.countAfter);
    EXPECT_EQ(game->players().BoomCount(), std::stoi(c.countAfter));
    EXPECT_EQ(BombsFlying(), c.bombsFlying);
    EXPECT_EQ(Raised(EnumEventType::Event_Prop_Start), c.bombsFlying);
    EXPECT_EQ(Raised(EnumEventType::Event_MainPage_ItemAnimation), c.shopOpen ? 1 : 0);
    engine::SceneObject* shop = game->harness().find(kWindows + std::string("UIShopBoomWindow"));
    EXPECT_EQ(shop && shop->activeInHierarchy(), c.shopOpen);
    game.reset();
  }
}

// The two-view button: the offer with its minutes, then the time left; a buff still running when the
// game is started again shows in use with what is left of it.
TEST_F(PropButtonsTest, TheIncomeButtonShowsTheTimeLeftAcrossARestart) {
  Start();
  java->rewardDefault = {AdOutcome::Success, 0.0};
  RunFor(2.1f);
  ASSERT_TRUE(Shown("VedioBtn_Money"));
  EXPECT_TRUE(Shown("VedioBtn_Money/notUseGo"));
  EXPECT_EQ(TextOf("VedioBtn_Money/notUseGo/timeText_notUse"), "Buff for 1 min");
  Tap("VedioBtn_Money");
  game->harness().steps(2);
  EXPECT_EQ(Calls(R"(TAEventPropertie(qv_ad_show,{"ad_pos":"doublecold"}))"), 1);
  EXPECT_FLOAT_EQ(PropCtrl::Instance()->MoneyAdd, 1.f);
  EXPECT_TRUE(Shown("VedioBtn_Money/useGo"));
  EXPECT_FALSE(Shown("VedioBtn_Money/notUseGo"));
  RunFor(10.5f);
  EXPECT_EQ(TextOf("VedioBtn_Money/useGo/timeText_Use"), "00:49");

  // The buff started about 2.2 s into the run; the next run starts 40 s after the first did.
  game->quit();
  game->options().engine.utcStart = kStart + 40s;
  game->restart();
  RunFor(2.5f);
  EXPECT_TRUE(Shown("VedioBtn_Money/useGo"));
  EXPECT_EQ(TextOf("VedioBtn_Money/useGo/timeText_Use"), "00:19");
  EXPECT_FLOAT_EQ(PropCtrl::Instance()->MoneyAdd, 1.f);
  RunFor(20.f);
  EXPECT_TRUE(Shown("VedioBtn_Money/notUseGo"));
  EXPECT_FLOAT_EQ(PropCtrl::Instance()->MoneyAdd, 0.f);
}

// The stay ring's and the countdown's timers belong to their button: a page destroyed mid-run takes them
// along, and nothing of the button runs afterwards.
TEST_F(PropButtonsTest, APageDestroyedMidRunLeavesNoTimerOfItsButtons) {
  Start();
  java->rewardDefault = {AdOutcome::Success, 0.0};
  RunFor(6.1f);
  Tap("VedioBtn_Skill");
  game->harness().steps(2);  // the video's answer
  ASSERT_TRUE(Shown("VedioBtn_Auto"));
  Foundation::Timer* timers = Foundation::Timer::Instance();
  ASSERT_TRUE(timers->GetIsExistTimer("VedioBtn_Skill:countdown"));
  ASSERT_TRUE(timers->GetIsExistTimer("VedioBtn_Auto:stay"));
  UIController::Instance()->ClosePage<UIMainPage>();
  RunFor(70.f);
  EXPECT_EQ(Find("VedioBtn_Skill"), nullptr);
  for (const char* key : {"VedioBtn_Skill:countdown", "VedioBtn_Auto:stay", "VedioBtn_Boom:stay"})
    EXPECT_FALSE(timers->GetIsExistTimer(key)) << key;
  EXPECT_EQ(VideoRecord(PropType::skillUpTime)->state, PropUseState::Using)
      << "no tick of the dead button ended it";
}

// The guide's bomb step is not behind the player: no floating button shows, however long the level runs.
TEST_F(PropButtonsTest, NoButtonShowsBeforeTheGuidesBombStep) {
  Start([](Player& p) {
    std::erase_if(p.hadGuideIds,
                  [](const auto& step) { return step->guideType == GuideType::UseBoomProp_302; });
  });
  RunFor(10.f);
  for (const char* button : {"VedioBtn_Skill", "VedioBtn_Auto", "VedioBtn_Boom", "VedioBtn_Money", "BoomBtn"})
    EXPECT_FALSE(Shown(button)) << button;
}

}  // namespace
