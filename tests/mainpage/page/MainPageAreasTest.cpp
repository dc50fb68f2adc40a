// The main page's areas over the running battle: the level strip, the activity bar's runs, the buff tip,
// the boss warning, the badges, the slides when a window opens, and the task button's online time.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEvents.h"
#include "battle/flow/GameCtrl.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/MapMgr.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "mainpage/page/MainPageFixture.h"
#include "mainpage/slides/UIMainPageItemAnimation.h"

namespace mainpagetest {
namespace {

// The two prefixes end in a slash so a child's name can be appended directly, while
// kActivityResult is already a whole path.
constexpr const char* kStrip = "topRect/lvBoxs/";
constexpr const char* kBar = "topRect/activityGo/";
constexpr const char* kActivityResult = "WindowContent/UIGameResultWindow_Activity";

// Tests set the save before the page opens, then drive it through taps, raised events and played
// time. After StartActivity they read the run's outcome from the shared record in activity.
class MainPageAreasTest : public MainPageFixture {
 protected:
  // Callers check the page right after this returns, with no frame in between, so the tests depend
  // on listeners running inside the call.
  void Raise(BaseEventArgs& args) { EventDispatcher::Instance()->TriggerEvent(args); }
  // Starts an activity run of the shipped activity 1 with this much time left.
  void StartActivity(float remainTime, int progress = 0) {
    auto record = std::make_shared<ActivityPlayer>();
    record->configId = 1;
    record->remainTime = remainTime;
    record->progress = progress;
    // Clearing first leaves exactly one run in the save, even when a test starts a second one.
    player().activityPlayers.clear();
    player().activityPlayers.push_back(record);
    // The save and the test hold the same object, so what the page writes to the run can be read
    // here, even after the page is gone.
    activity = record;
    // This has to precede the event, so that anything reading the current config while handling
    // the mode change finds activity 1.
    GameCtrl::Instance()->m_currentActivityConfig = ActivityConfigMgr::Instance()->GetActivityConfigById(1);
    GameChangeModelArgs change(EnumEventType::Event_Game_ChangeModel, GameModel::activity, false);
    Raise(change);
  }
  std::string TimeText() { return TextOf(std::string(kBar) + "timeText_activity"); }
  bool ResultOpen() { return Shown(kActivityResult); }
  std::shared_ptr<ActivityPlayer> activity;
};

// ---------------------------------------------------------------- level strip

TEST_F(MainPageAreasTest, TheStripShowsTheChapterWithTheCurrentCellEnlargedAndBossCellsWithoutNumbers) {
  struct Case {
    int level;
    std::vector<std::string> texts;  // "" for a boss cell
    // Index of the enlarged cell, which follows (level - 1) % 4: level 11 gives 10 % 4 = 2, and
    // level 13 gives 12 % 4 = 0.
    int current;                     // 0-3
    const char* rebirth;
  };
  // 12 maps, bosses at 4, 8 and 12; level 13 is the second life's map 1.
  const Case cases[] = {{4, {"1", "2", "3", ""}, 3, "Rebirth 1"},
                        {5, {"5", "6", "7", ""}, 0, "Rebirth 1"},
                        {11, {"9", "10", "11", ""}, 2, "Rebirth 1"},
                        {13, {"1", "2", "3", ""}, 0, "Rebirth 2"}};
  // Left to right, in the same order as each case's texts, because one index walks both.
  const char* cells[] = {"leftLvItem", "centerLvItem", "rightItem", "secRightItem"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StartOnMainPage([&](Player& p) { p.pveLv = c.level; });
    // The expected rows hold only for a 12-map table: level 13 is map 1 of life 2 because (13 - 1)
    // / 12 = 1 full life lies behind it.
    ASSERT_EQ(MapMgr::Instance()->maxMapId, 12);
    for (int i = 0; i < 4; ++i) {
      const std::string cell = std::string(kStrip) + cells[i];
      const bool boss = c.texts[static_cast<size_t>(i)].empty();
      EXPECT_EQ(Shown(cell + "/lvText"), !boss) << cells[i];
      // The boss picture is switched by its Image component, so the enabled flag is checked and
      // not whether the object is shown.
      EXPECT_EQ(Find(cell + "/bossImg")->getComponent<engine::Image>()->enabled(), boss) << cells[i];
      if (!boss) {
        EXPECT_EQ(TextOf(cell + "/lvText"), c.texts[static_cast<size_t>(i)]) << cells[i];
      }
      const bool current = i == c.current;
      EXPECT_FLOAT_EQ(Find(cell)->transform().localScale().x, current ? 1.2f : 1.f) << cells[i];
      // The colour is read for boss cells too, whose number is hidden; at level 4 the current cell
      // is such a cell and must still carry the current colour.
      const engine::Color ink = Find(cell + "/lvText")->getComponent<engine::Text>()->color();
      EXPECT_FLOAT_EQ(ink.r, current ? 0.f : 1.f) << cells[i];
    }
    EXPECT_EQ(TextOf(std::string(kStrip) + "bornText"), c.rebirth);
    // Drops this case's game so the next case starts from its own save and page.
    game.reset();
  }
}

TEST_F(MainPageAreasTest, ALevelUpRedrawsTheStrip) {
  StartOnMainPage([](Player& p) { p.pveLv = 4; });
  // Going from 4 to 5 crosses a chapter border, so the numbers and the enlarged cell must both
  // change. No frame is played, so the redraw has to happen within this call.
  game->players().AddPveLv(1);
  EXPECT_EQ(TextOf(std::string(kStrip) + "leftLvItem/lvText"), "5");
  EXPECT_FLOAT_EQ(Find(std::string(kStrip) + "leftLvItem")->transform().localScale().x, 1.2f);
  EXPECT_EQ(Page()->LastLv(), 5);
}

// ---------------------------------------------------------------- activity bar

TEST_F(MainPageAreasTest, ARunOfSixtySecondsCountsDownAndOpensTheResult) {
  StartOnMainPage();
  // The odd 0.7 shows that the clock text drops the fraction: 60.7 reads 01:00, not 01:01.
  StartActivity(60.7f);
  EXPECT_TRUE(Shown("topRect/activityGo"));
  EXPECT_FALSE(Shown("topRect/lvBoxs"));
  EXPECT_FALSE(Shown("topRect/currencyBar/counters/moneyBg"));
  EXPECT_FALSE(Shown("topRect/topButtons/rankingBtn"));
  EXPECT_EQ(TimeText(), "Time 01:00    Kills 0");
  // The second argument is a time limit: 70 s leaves slack over the run's 60.7 s, and a stalled
  // timer fails here instead of hanging.
  ASSERT_TRUE(h().runUntil([&] { return activity->remainTime <= 5.f; }, 70.f));
  EXPECT_FALSE(Shown("countDownImg"));
  ASSERT_TRUE(h().runUntil([&] { return activity->remainTime <= 4.f; }, 2.f))
      << "the ticks keep the record current";
  EXPECT_TRUE(Shown("countDownImg"));
  ASSERT_TRUE(h().runUntil([&] { return activity->remainTime <= 0.f; }, 5.f));
  EXPECT_EQ(TimeText(), "Time 00:00    Kills 0");
  Play(0.8f);
  EXPECT_FALSE(ResultOpen()) << "the last pop plays first";
  // Together with the 0.8 s before, this brackets the result's opening between 0.8 s and 0.95 s
  // after the time reaches 0.
  Play(0.15f);
  EXPECT_TRUE(ResultOpen());
  EXPECT_TRUE(activity->isFinish);
  EXPECT_FALSE(Shown("countDownImg"));
}

TEST_F(MainPageAreasTest, ARunWithThreeSecondsPopsAtOnceAndOneWithLessThanASecondEndsAtOnce) {
  StartOnMainPage();
  // The run starts inside the final countdown, so the picture must appear without waiting for a
  // first tick.
  StartActivity(3.f);
  EXPECT_TRUE(Shown("countDownImg")) << "the pop for 3 plays at once";
  ASSERT_TRUE(h().runUntil([&] { return activity->remainTime <= 0.f; }, 4.f));
  EXPECT_FALSE(ResultOpen());
  Play(0.95f);
  EXPECT_TRUE(ResultOpen());

  game.reset();
  StartOnMainPage();
  // Nothing is played between this call and the checks, so the run has to finish while the mode
  // change is being handled.
  StartActivity(0.4f);
  EXPECT_TRUE(ResultOpen()) << "no tick would reach 0: the run ends now";
  EXPECT_TRUE(activity->isFinish);
}

TEST_F(MainPageAreasTest, BackKeepsTheRemainingSecondsAndRestoresThePage) {
  StartOnMainPage();
  StartActivity(60.f);
  ASSERT_TRUE(h().runUntil([&] { return activity->remainTime <= 50.f; }, 12.f));
  Tap(std::string(kBar) + "backActivityBtn");
  // The exact match relies on the record falling in whole seconds: ten ticks from 60 land on 50,
  // where frame-sized steps could overshoot.
  EXPECT_FLOAT_EQ(activity->remainTime, 50.f);
  EXPECT_FALSE(Shown("topRect/activityGo"));
  EXPECT_TRUE(Shown("topRect/lvBoxs"));
  // Longer than the 50 s left, so a timer still running would have ended the run and opened the
  // result.
  Play(60.f);
  EXPECT_FALSE(ResultOpen()) << "the timer stopped";
  EXPECT_FLOAT_EQ(activity->remainTime, 50.f);
  // The time is passed by value, so it survives StartActivity replacing the record it came from.
  StartActivity(activity->remainTime);
  EXPECT_EQ(TimeText(), "Time 00:50    Kills 0");
}

TEST_F(MainPageAreasTest, APageDestroyedMidRunLeavesNothingToFire) {
  StartOnMainPage();
  StartActivity(10.f);
  Play(2.f);
  engine::Object::destroy(&Page()->sceneObject());
  // Gives the engine a frame to carry out the destruction before the remaining time is noted.
  h().step(kFrame);
  const float left = activity->remainTime;
  // About 8 s of the run were left, so 12 s would cover every tick and the end if anything were
  // still scheduled.
  Play(12.f);
  EXPECT_FALSE(activity->isFinish);
  EXPECT_FLOAT_EQ(activity->remainTime, left);
}

TEST_F(MainPageAreasTest, TheProgressShowsTheNextRewardRow) {
  struct Case {
    int progress;
    const char* text;
    const char* reached;
    float slider;
  };
  // Activity 1's rows: 11 at 0, 12 at 100, 13 at 300, 14 at 600.
  const Case cases[] = {{0, "0/100", "x11", 0.f},
                        {150, "150/300", "x12", 0.5f},
                        {-5, "-5/0", "x0", 1.f}};  // no row reached: the first row, whose goal is 0
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    StartOnMainPage();
    StartActivity(30.f, c.progress);
    EXPECT_EQ(TextOf(std::string(kBar) + "activitySlider/progressText_slider"), c.text);
    EXPECT_EQ(TextOf(std::string(kBar) + "progressNumText"), c.reached);
    EXPECT_FLOAT_EQ(Find(std::string(kBar) + "activitySlider")->getComponent<engine::Slider>()->value(),
                    c.slider);
    game.reset();
  }
}

TEST_F(MainPageAreasTest, AModeChangeOfAnotherPayloadIsIgnoredAndRankShowsThePveElements) {
  StartOnMainPage();
  // It has the right event type but carries no mode, so the page must tell payloads apart by their
  // class before reading one.
  BaseEventArgs bare(EnumEventType::Event_Game_ChangeModel);
  Raise(bare);
  EXPECT_FALSE(Shown("topRect/activityGo"));
  StartActivity(30.f);
  // Sent while a run is showing, so rank has to undo the activity layout and not merely leave the
  // page alone.
  GameChangeModelArgs rank(EnumEventType::Event_Game_ChangeModel, GameModel::rank, false);
  Raise(rank);
  EXPECT_FALSE(Shown("topRect/activityGo"));
  EXPECT_TRUE(Shown("topRect/lvBoxs"));
}

// ---------------------------------------------------------------- buff tip and boss warning

TEST_F(MainPageAreasTest, TheBuffTipShowsThePropsLineAndOtherKindsKeepTheLastTip) {
  StartOnMainPage();
  auto start = [&](PropType type) {
    EventArgsOne<PropType> prop(EnumEventType::Event_Prop_Start, type);
    Raise(prop);
  };
  start(PropType::boom);
  EXPECT_TRUE(Shown("buffTipsGo"));
  EXPECT_FALSE(Shown("buffTipsGo/TipContenGo")) << "the content waits for the animation's event";
  // The text is already set while its parent is still hidden, so the first visible frame has the
  // right line.
  EXPECT_EQ(TextOf("buffTipsGo/TipContenGo/buffDescText"), "Bomb");
  Play(0.5f);
  EXPECT_TRUE(Shown("buffTipsGo/TipContenGo"));
  start(PropType::batteryUpSpeed);
  EXPECT_EQ(TextOf("buffTipsGo/TipContenGo/buffDescText"), "Bomb") << "no line of its own";
  Play(1.f);
  start(PropType::incomeUp);
  EXPECT_EQ(TextOf("buffTipsGo/TipContenGo/buffDescText"), "Income up");
  // This is 2.5 s after the bomb tip began but only 1 s after the income tip, so a leftover end
  // from the first play would have hidden it by now.
  Play(1.f);
  EXPECT_TRUE(Shown("buffTipsGo")) << "the second play replaced the first's end";
  Play(1.f);
  EXPECT_FALSE(Shown("buffTipsGo"));
}

TEST_F(MainPageAreasTest, TheBossWarningBlinksUntilTheArrivalEffectEnds) {
  struct Case {
    int level;  // after the level-up
    bool warned;
  };
  for (const Case c : {Case{4, true}, Case{5, false}}) {
    SCOPED_TRACE(c.level);
    StartOnMainPage([&](Player& p) { p.pveLv = c.level; });
    GameStarBoomEndArgs end(EnumEventType::Event_Game_StarBoomEnd);
    Raise(end);
    EXPECT_EQ(Shown("bossFightTran"), c.warned);
    if (c.warned) {
      Play(1.f);
      EXPECT_TRUE(Shown("bossFightTran"));
      // The effect may hang under either of two roots, and finding it under one is enough.
      EXPECT_TRUE(h().find("UICanvas/UIContent/UIFxRoot/fx_spine_bossCome") ||
                  h().find("UICanvas/UIFxRoot/fx_spine_bossCome"));
      Play(1.1f);  // the effect's "start" lasts 2 s; the blinks would go on to 6 s
      EXPECT_FALSE(Shown("bossFightTran"));
    }
    game.reset();
  }
}

// ---------------------------------------------------------------- windows over the page

TEST_F(MainPageAreasTest, AWindowFromTheTopBarSlidesTheElementsAwayAndItsCloseBringsThemBack) {
  StartOnMainPage();
  Play(1.f);
  auto* strip = Find("topRect/currencyBar")->getComponent<UIMainPageItemAnimation>();
  // Home is read from the component, so the test checks the 960 shift and not a fixed layout
  // position.
  const float home = strip->Home().y;
  Tap("topRect/topButtons/settingBtn");
  Play(1.f);
  EXPECT_TRUE(Shown("WindowContent/UISettingWindow"));
  EXPECT_FLOAT_EQ(Find("topRect/currencyBar")->rectTransform()->anchoredPosition().y, home + 960.f);
  Tap("WindowContent/UISettingWindow/Bg/CloseBtn");
  Play(1.f);
  EXPECT_FLOAT_EQ(Find("topRect/currencyBar")->rectTransform()->anchoredPosition().y, home);
}

TEST_F(MainPageAreasTest, TheShopPopupOpensAndSlidesAtTimeScaleZeroAndTheBackKeyClosesIt) {
  StartOnMainPage();
  Play(1.f);
  // Set before the tap, so the opening, the slide and the later close all have to run with scaled
  // time standing still.
  engine::Time::setTimeScale(0.f);
  Tap("topRect/topButtons/shopBtn");
  Play(1.f);
  EXPECT_TRUE(Shown("WindowContent/UIShopPopup"));
  // The two bounds accept a resting place between -961 and -900, which proves the slide went
  // nearly its full way without fixing the exact end.
  EXPECT_GT(Find("downRect/bottomArea")->rectTransform()->anchoredPosition().y, -1.f - 960.f);
  EXPECT_LT(Find("downRect/bottomArea")->rectTransform()->anchoredPosition().y, -900.f)
      << "slid on unscaled time";
  h().pressBack();
  Play(1.f);
  EXPECT_EQ(UIController::Instance()->CurrentPage()->CurrentWindow(), nullptr);
}

TEST_F(MainPageAreasTest, TheTaskButtonCountsTheOnlineSecondsSinceTheLastPressAndNeverLess) {
  StartOnMainPage();
  // Reads the save afresh on each call, so before and after a press give different values.
  auto online = [&] { return player().onlineTime_daily; };
  Play(20.f);
  const int before = online();
  Tap("topRect/topButtons/taskBtn");
  const int first = online();
  // The count is in whole seconds, so a press can land one to either side of 20.
  EXPECT_NEAR(first - before, 20, 1);
  Tap("WindowContent/UITaskWindow/CloseBtn");
  Play(5.f);
  Tap("topRect/topButtons/taskBtn");
  EXPECT_NEAR(online() - first, 5, 1) << "only the seconds since the first press";
  Tap("WindowContent/UITaskWindow/CloseBtn");
  // The login time now lies an hour ahead, making the elapsed time about -3600 s; subtracting it
  // would wipe out the seconds already counted.
  player().loginTime = game->players().Now() + 1h;  // a clock set back
  Tap("topRect/topButtons/taskBtn");
  EXPECT_NEAR(online() - first, 5, 1) << "a clock set back adds nothing";
}

}  // namespace
}  // namespace mainpagetest
