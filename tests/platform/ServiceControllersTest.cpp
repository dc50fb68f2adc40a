// The small service controllers on a started game: the network watcher, the daily countdown, the toast
// gate with its tap window, and the local notifications with their re-send on focus.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/IncomeConfigMgr.h"
#include "data/tables/NotificationInfoMgr.h"
#include "device/NotificationServiceDouble.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "platform/AndroidNotificationSender.h"
#include "platform/CountDownCtrl.h"
#include "platform/NetworkCtrl.h"
#include "platform/NotificationInfoCtrl.h"
#include "platform/TipsCtrl.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "windows/popups/UINetworkWindow.h"

namespace {

using namespace std::chrono_literals;
using engine::NetworkReachability;
using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

// Owns the started game and the notification double. The double is a fixture member shared with
// the game, so its list can still be read whatever the game does with its own reference.
class Services : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override {
    // The game goes first, so that whatever it logs while shutting down is cleared as well.
    game.reset();
    engine::Log::resetForTests();
  }
  // Any notification service in the options is replaced by the fixture's double. The new game is
  // built before the assignment destroys an old one, so a test that wants a second game calls
  // TearDown first.
  GameHarness& Start(GameHarnessOptions options = {}) {
    options.notifications = notices;
    game = std::make_unique<GameHarness>(std::move(options));
    return *game;
  }
  engine::testing::EngineHarness& h() { return game->harness(); }

  std::shared_ptr<device::NotificationServiceDouble> notices =
      std::make_shared<device::NotificationServiceDouble>();
  std::unique_ptr<GameHarness> game;
};

// ---- network watcher (checks every 10 s of real time in the shipped settings)

class NetworkWatcher : public Services {
 protected:
  // The popup is replaced by two counters before Init, so these tests count requests to open and
  // close without any window being shown.
  void SetUp() override {
    Services::SetUp();
    Start();
    NetworkCtrl::Popup popup;
    popup.open = [this] { ++opens; };
    popup.close = [this] { ++closes; };
    NetworkCtrl::Instance()->Configure(std::move(popup));
    NetworkCtrl::Instance()->Init();
  }
  int opens = 0;
  int closes = 0;
};

// With the time scale at 0, game time stands still, so the check at 10 s can only come from real
// time: nothing at 9.9 s, open at 10.1 s.
TEST_F(NetworkWatcher, LosingTheNetworkPausesWithinOneIntervalEvenWhilePaused) {
  engine::Time::setTimeScale(0.f);
  h().setReachability(NetworkReachability::NotReachable);
  h().runFor(9.9f);
  EXPECT_EQ(opens, 0);
  h().runFor(0.2f);
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(NetworkCtrl::Instance()->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(NetworkWatcher, TwoOfflineChecksOpenThePopupOnceAndTheNetworkBackResumes) {
  h().setReachability(NetworkReachability::NotReachable);
  // Covers the checks at 10 s and 20 s, both offline; the second must not open the popup again.
  // The next run ends at 30.1 s and takes in the online check at 30 s.
  h().runFor(20.1f);
  EXPECT_EQ(opens, 1);
  h().setReachability(NetworkReachability::ReachableViaCarrierData);
  h().runFor(10.f);
  EXPECT_FALSE(NetworkCtrl::Instance()->IsOpen());
  // Not an exact count: online checks may ask for a close more than once.
  EXPECT_GE(closes, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(NetworkWatcher, AnOnlineCheckLeavesAPauseThatSomethingElseHolds) {
  engine::Time::setTimeScale(0.f);  // a level-end window, say
  // Two online checks pass. The watcher may lift only a pause of its own, so the 0 set above has
  // to survive them.
  h().runFor(20.1f);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(NetworkWatcher, ALossBetweenTwoChecksGoesUnnoticed) {
  // The network is gone from 5 s to 8 s, wholly inside the first interval, and is back by the
  // check at 10 s.
  h().runFor(5.f);
  h().setReachability(NetworkReachability::NotReachable);
  h().runFor(3.f);
  h().setReachability(NetworkReachability::ReachableViaLocalArea);
  h().runFor(10.f);
  EXPECT_EQ(opens, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(Services, TheStartUpsWatcherOpensTheNoNetworkPopupOnTheFirstScreen) {
  Start();
  // The popup is not configured here, so the watcher uses the one set by the start-up and a real
  // window must appear.
  NetworkCtrl::Instance()->Init();
  h().setReachability(NetworkReachability::NotReachable);
  h().runFor(10.1f);
  UIPage* page = UIController::getInstance()->CurrentPage();
  ASSERT_NE(page, nullptr);
  // Asks the page anew on each call, and gives an empty name when no window is shown, which is a
  // valid outcome after the popup closes.
  auto shownName = [page] {
    return page->CurrentWindow() ? page->CurrentWindow()->sceneObject().name() : "";
  };
  EXPECT_EQ(shownName(), "UINetworkWindow");
  h().setReachability(NetworkReachability::ReachableViaLocalArea);
  // Runs to 21.1 s: the online check falls at about 20 s and leaves about a second for the
  // animations.
  h().runFor(11.f);  // the check, then the popup's close animations
  EXPECT_NE(shownName(), "UINetworkWindow");
}

// ---- daily countdown

TEST_F(Services, TheCountdownReadsADayAtStartAndCountsGameSeconds) {
  Start();
  CountDownCtrl& countdown = *CountDownCtrl::Instance();
  EXPECT_EQ(countdown.CountDownTimeStr(), "24:00:00");
  EXPECT_EQ(countdown.CountDownTimeMoreStr(), "Ends in 24:00:00");
  // Slightly over one second, so that rounding in the frame times cannot leave the first tick
  // undone: 86400 becomes 86399.
  h().runFor(1.05f);
  EXPECT_EQ(countdown.CountDownTimeStr(), "23:59:59");
  engine::Time::setTimeScale(0.f);
  h().runFor(5.f);
  EXPECT_EQ(countdown.CountDownTime(), 86399) << "it stands still while the game is paused";
}

// Counting from 3, the values read are 3, 2, 1 and then a full day again. The lowest value is
// taken after every step, so even a zero that lasted one frame would be caught.
TEST_F(Services, TheCountdownStartsOverWithoutAReaderEverSeeingZero) {
  Start();
  CountDownCtrl& countdown = *CountDownCtrl::Instance();
  countdown.SetCountDownTime(3);
  int lowest = countdown.CountDownTime();
  for (int i = 0; i < 5 * 60; ++i) {
    h().step();
    lowest = std::min(lowest, countdown.CountDownTime());
  }
  EXPECT_EQ(lowest, 1);
  // The exact value depends on how long it has counted since the restart; the bound allows three
  // seconds.
  EXPECT_GE(countdown.CountDownTime(), 86400 - 3);
}

// ---- toasts

class Toasts : public Services {
 protected:
  void SetUp() override {
    Services::SetUp();
    Start();
  }
  TipsCtrl& tips() { return *TipsCtrl::Instance(); }
};

// Only the first request gets through. Had the other two been queued, one of them would still be
// playing after the 2 s run.
TEST_F(Toasts, OneToastAtATimeLaterRequestsAreDroppedNotQueued) {
  tips().ShowUsePropTips("bomb ready");
  tips().ShowTips("saved");
  tips().ShowTips(255);
  EXPECT_TRUE(tips().IsPlayingTips());
  h().runFor(2.f);
  EXPECT_FALSE(tips().IsPlayingTips()) << "the toast ended and nothing waited behind it";
  tips().ShowTips("next");
  EXPECT_TRUE(tips().IsPlayingTips());
}

TEST_F(Toasts, AToastWhoseViewDiesFirstReopensTheGate) {
  engine::SceneObject* view = nullptr;
  TipsViews views;
  // This view never calls the finish callback it is given, so the end of its object is the only
  // thing left that can reopen the gate.
  views.toast = [&](TipsViews::Style, const std::string&, std::function<void()>) {
    view = engine::SceneObject::create("toast");
    return view;
  };
  tips().Configure(std::move(views));
  tips().ShowTips("lost");
  ASSERT_NE(view, nullptr);
  engine::Object::destroy(view);
  // The destroy is carried out during a step, and the second step leaves room for the gate to
  // notice.
  h().steps(2);
  EXPECT_FALSE(tips().IsPlayingTips());
}

// Times taps on a clock the test sets by hand, so the windows are exact and no frames have to run.
// The replaced views record the offers instead of showing them.
class TapWindow : public Toasts {
 protected:
  void SetUp() override {
    Toasts::SetUp();
    game->players().Services().now = [this] { return now; };  // the game's "now" the taps are timed on
    TipsViews views;
    views.moneyPopup = [this](GoodsType goods) { popups.push_back(goods); };
    views.onGuidePage = [this] { return onGuidePage; };
    tips().Configure(std::move(views));
  }
  // Sets the clock before the tap, because the tap reads it. Fractions survive as milliseconds:
  // 2.5 becomes 2500 ms.
  void TapAt(double seconds, CoinType coin = CoinType::money) {
    now = kT0 + std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
    tips().ShopGetMoneyPopupTip(coin);
  }
  static constexpr engine::DateTime kT0{std::chrono::sys_days(std::chrono::year(2024) / 5 / 1)};
  engine::DateTime now = kT0;
  bool onGuidePage = false;
  std::vector<GoodsType> popups;
};

TEST_F(TapWindow, TheThirdTapWithinThreeSecondsOffersFreeCurrency) {
  struct Case {
    const char* name;
    std::vector<double> taps;
    size_t popups;
    int count;
  };
  // The limit is inclusive and counts from the first tap: 3.0 s is still the third tap, while 3.5
  // s opens a new window with a count of 1. The count is not reset by an offer, so the fourth tap
  // offers again.
  const Case cases[] = {
      {"0, 1 and 3.0 s", {0, 1, 3.0}, 1, 3},
      {"0, 1 and 3.5 s start anew", {0, 1, 3.5}, 0, 1},
      {"a fourth tap in the window stacks a second popup", {0, 1, 2, 2.5}, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new game, as the tap count lives in its controller. The popups list
    // belongs to the fixture and survives, so it is cleared separately.
    TearDown();
    SetUp();
    popups.clear();
    for (double t : c.taps) TapAt(100 + t);
    EXPECT_EQ(popups.size(), c.popups);
    EXPECT_EQ(tips().ClickCount(), c.count);
  }
}

TEST_F(TapWindow, OffersOnlyWhatTodaysVideosStillAllow) {
  Player& player = game->players().player();
  // With this count at 3, the third money tap offers nothing. The three groups of taps lie about 9
  // s apart, so each opens its own window and the count reaches 3, not 6 or 9.
  player.watchAdsCount_money = 3;
  for (double t : {0.0, 0.5, 1.0}) TapAt(t, CoinType::money);
  EXPECT_TRUE(popups.empty());
  for (double t : {10.0, 10.5, 11.0}) TapAt(t, CoinType::suiPian);
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(tips().ClickCount(), 3) << "counted, never offered";
  for (double t : {20.0, 20.5, 21.0}) TapAt(t, CoinType::diamond);
  EXPECT_EQ(popups, std::vector<GoodsType>{GoodsType::Diamond});
}

TEST_F(TapWindow, TapsOnTheGuidePageChangeNothing) {
  TapAt(0);
  onGuidePage = true;
  TapAt(1);
  TapAt(2);
  EXPECT_EQ(tips().ClickCount(), 1);
  onGuidePage = false;
  // Still within 3 s of the first tap, so the count goes from 1 to 2. It would be 4 if the guide
  // page taps counted.
  TapAt(2.5);
  EXPECT_EQ(tips().ClickCount(), 2) << "the window still started at 0 s";
}

// ---- local notifications (the harness's zone is UTC)

class Notifications : public Services {
 protected:
  void StartAt(engine::UtcTime at) {
    GameHarnessOptions options;
    options.engine.utcStart = at;
    Start(std::move(options));
  }
  static constexpr auto kEvening =
      std::chrono::sys_days(std::chrono::year(2024) / 6 / 10) + 20h + 15min + 10s;
};

TEST_F(Notifications, TheStartUpSchedulesTheOfflineNoticeAndTheTwelveHourlyOne) {
  StartAt(kEvening);
  // Again with an 8-hour store, on top of what the start-up scheduled.
  IncomeConfigMgr::Instance()->IncomeConfig()->offlineMaxTime = 28800;
  // Appends to the list: entries 0 and 1 come from the start-up, 2 and 3 from this call. The
  // offline notice fires after the store's time, so 28800 s from 20:15:10 gives 04:15:10 the next
  // day.
  NotificationInfoCtrl::Instance()->RegisterMessage();
  const auto& scheduled = notices->scheduled();
  ASSERT_EQ(scheduled.size(), 4u);
  EXPECT_EQ(device::LocalTimeText(scheduled[0].notification.fireTime), "2024-06-10 22:15:10");
  EXPECT_EQ(scheduled[0].notification.repeatInterval, 0s);
  EXPECT_EQ(device::LocalTimeText(scheduled[1].notification.fireTime), "2024-06-11 20:00:00");
  EXPECT_EQ(scheduled[1].notification.repeatInterval, 12h);
  EXPECT_EQ(device::LocalTimeText(scheduled[2].notification.fireTime), "2024-06-11 04:15:10");
  EXPECT_EQ(scheduled[2].channelId, "channel_id");
  EXPECT_EQ(scheduled[1].notification.number, 2);
  // Registering twice still leaves a single channel.
  ASSERT_EQ(notices->channels().size(), 1u);
  EXPECT_EQ(notices->channels()[0].importance, 4);
}

TEST_F(Notifications, AFocusGainSchedulesEverythingAgainAndTheDailyNoticeStillRepeats) {
  StartAt(kEvening);
  // Two days on, it is 20:15:10 on 12 June when the focus returns. A count of 2 instead of 4 shows
  // that the start-up's notices were replaced, not added to.
  h().suspend(2 * 24 * 3600.f);
  const auto& scheduled = notices->scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(scheduled[0].notification.number, 1);
  EXPECT_EQ(device::LocalTimeText(scheduled[0].notification.fireTime), "2024-06-12 22:15:10")
      << "the stored day offset from the day of the re-send";
  EXPECT_EQ(device::LocalTimeText(scheduled[1].notification.fireTime), "2024-06-13 20:00:00");
  EXPECT_EQ(scheduled[1].notification.repeatInterval, 12h);
}

TEST_F(Notifications, AnHourPastTheDayFailsAndIsLoggedNeverWrapped) {
  StartAt(kEvening);
  // Changed after the start-up has read the rows, so only the registration below meets the bad
  // value; 12 comes out as 24:00:00, one past the last hour of a day.
  for (const auto& row : NotificationInfoMgr::Instance()->allNotifications)
    if (row->type == static_cast<int>(NotificationType::Timing)) row->triggerTime = 12;
  // Drops the start-up's notices, so the count below belongs to this registration alone.
  notices->cancelAllScheduled();
  NotificationInfoCtrl::Instance()->RegisterMessage();
  ASSERT_EQ(notices->scheduled().size(), 1u) << "the offline notice sent before the failure stays";
  EXPECT_TRUE(engine::Log::contains("订阅发生错误：24:00:00 is not a time of day", engine::LogLevel::Error));
}

}  // namespace
