/*
 * Drives the ad manager against a scripted double of the Java side and checks what a show does to
 * the game: the pause, the mute, the one result handed to the caller, the events sent and the
 * watched-ad counter. An AdGate test queues an outcome, starts a show and then steps the harness,
 * because replies are taken in a later frame. The recorder notes the clock and the sound at the
 * moment the result arrives, which makes the order of the restoring steps visible. The
 * LoadingSigns tests cover the scene objects that are told whether an ad is available.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "platform/AndroidPlatformWrapper.h"
#include "platform/IAAMgr.h"
#include "platform/PlatformFixture.h"
#include "platform/VideoLoadItem.h"

namespace {

using device::AdOutcome;
using quarnfell_test::PlatformFixture;

constexpr char kInterEvent[] = R"(TAEventPropertie(qv_ad_show,{"ad_pos":"Interstitial"}))";
constexpr char kOfflineEvent[] = R"(TAEventPropertie(qv_ad_show,{"ad_pos":"NotReachable"}))";

class AdGate : public PlatformFixture {
 protected:
  // Each result with the time scale and listener volume seen inside the callback.
  struct Result {
    bool value;
    float timeScale;
    float volume;
  };
  IAAMgr::ResultCallback Recorder() {
    // The sampling happens in here because the sound is already restored when step() returns, and
    // the order of the two could no longer be seen.
    return [this](bool r) {
      results.push_back({r, engine::Time::timeScale(), engine::AudioListener::volume()});
    };
  }
  void ExpectRunning(float volume = 1.f) {
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(engine::AudioListener::volume(), volume);
    // Checked along with clock and sound, so a show that has given its result but is still counted
    // as open is caught as well.
    EXPECT_EQ(IAAMgr::Instance()->OpenShows(), 0);
  }
  void ExpectPausedAndMuted() {
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
  }
  void ShowReward(const std::string& tag = "GameResultWindow") {
    IAAMgr::Instance()->ShowRewardedVideo(tag, Recorder());
  }
  void ShowInter() { IAAMgr::Instance()->ShowInterVideo(Recorder()); }
  // Steps whole seconds of play.
  void RunSeconds(int seconds) {
    // One frame per second keeps long waits short to run: RunSeconds(5) is five frames.
    for (int i = 0; i < seconds; ++i) harness->step(1.f);
  }

  std::vector<Result> results;
};

TEST_F(AdGate, RewardedAdPausesAndMutesUntilItsResultArrives) {
  java->queueReward(AdOutcome::Success);
  ShowReward("buyProp");
  EXPECT_EQ(
      TextsOf("showTreskRewardAd"),
      std::vector<std::string>{
          "showTreskRewardAd(buyProp,PlatformCallback_FinishRewardAd,PlatformCallback_FailedRewardAd)"});
  // The outcome is already queued, yet nothing has come back: the game stays paused and silent
  // until a frame takes the reply.
  ExpectPausedAndMuted();
  EXPECT_TRUE(results.empty());
  harness->step();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].value);
  // Time is back before the callback, the sound after it.
  EXPECT_EQ(results[0].timeScale, 1.f);
  EXPECT_EQ(results[0].volume, 0.f);
  ExpectRunning();
  EXPECT_TRUE(TextsOf("TAEventPropertie").empty());
}

TEST_F(AdGate, EachOutcomeGivesExactlyOneResult) {
  struct Case {
    AdOutcome outcome;
    bool expected;
  };
  // Twice makes the platform reply two times to one show; the caller must still hear one result,
  // the success.
  for (const Case& c :
       {Case{AdOutcome::Success, true}, Case{AdOutcome::Failure, false}, Case{AdOutcome::Twice, true}}) {
    for (bool rewarded : {true, false}) {
      SCOPED_TRACE(std::string(rewarded ? "rewarded " : "interstitial ") + std::to_string(int(c.outcome)));
      results.clear();
      if (rewarded) {
        java->queueReward(c.outcome);
        ShowReward();
      } else {
        java->queueInter(c.outcome);
        ShowInter();
      }
      // Three frames leave a second reply time to arrive, so a duplicate would show in the size
      // check below.
      harness->steps(3);
      ASSERT_EQ(results.size(), 1u);
      EXPECT_EQ(results[0].value, c.expected);
      ExpectRunning();
    }
  }
}

TEST_F(AdGate, ReplyWithoutAWaitingShowPaysNothing) {
  java->queueReward(AdOutcome::Success);
  ShowReward();
  harness->step();
  ASSERT_EQ(results.size(), 1u);
  for (const char* reply : {"PlatformCallback_FinishRewardAd", "PlatformCallback_FailedRewardAd",
                            "PlatformCallback_FinishInterAd"}) {
    // Replies are delivered by hand with no show open. The interstitial one is included, so a
    // stray reply of either kind is covered.
    device::GamePlayerDouble::deliver(reply, "{}");
  }
  harness->step();
  EXPECT_EQ(results.size(), 1u);
  ExpectRunning();
}

TEST_F(AdGate, ShowThatNeverAnswersIsGivenUpAsFailed) {
  java->queueReward(AdOutcome::Never);
  ShowReward();
  // Runs to two seconds before the limit, where the show still waits; the next three seconds end
  // one second past it. The time scale is 0 all along, so the wait cannot be measured in scaled
  // game time.
  RunSeconds(static_cast<int>(AndroidPlatformWrapper::kResultTimeoutSeconds) - 2);
  EXPECT_TRUE(results.empty());
  ExpectPausedAndMuted();
  RunSeconds(3);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].value);
  ExpectRunning();
  EXPECT_TRUE(engine::Log::contains("no result for the rewarded ad", engine::LogLevel::Warning));
}

TEST_F(AdGate, LateReplyCountsOnlyBeforeTheShowIsGivenUp) {
  const int timeout = static_cast<int>(AndroidPlatformWrapper::kResultTimeoutSeconds);
  // The reply is due after 10 seconds: nothing has arrived at 5, and at 11 it counts as a normal
  // success.
  java->queueInter(AdOutcome::Success, 10.0);
  ShowInter();
  RunSeconds(5);
  EXPECT_TRUE(results.empty());
  RunSeconds(6);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].value);

  results.clear();
  // The first, successful interstitial may have left its attribution entry here, which would spoil
  // the check for an empty trace below.
  trace.clear();
  // Read after the first success, so the comparison is with the count already reached and not with
  // zero.
  const int watched = player().adjust_dailyWatchAd;
  java->queueInter(AdOutcome::Success, timeout + 30.0);
  ShowInter();
  // Long enough for both events: the show is given up at the limit, and the success turns up 30
  // seconds later, when no show waits for it.
  RunSeconds(timeout + 40);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].value);
  // The late success paid nothing and counted no watched ad.
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(player().adjust_dailyWatchAd, watched);
  ExpectRunning();
}

TEST_F(AdGate, ShowThatCannotReachThePlatformFailsAtOnce) {
  struct Case {
    const char* name;
    bool present;
    const char* failingMethod;  // null: every call works
  };
  for (const Case& c :
       {Case{"no platform object", false, nullptr}, Case{"failing call", true, "showTreskRewardAd"}}) {
    SCOPED_TRACE(c.name);
    // Each case has to produce its own error line; without this the second could pass on the line
    // the first one logged.
    engine::Log::clearRecorded();
    java->isPresent = c.present;
    // The platform is set up again once the presence flag has changed, so the case runs with the
    // new state.
    PlatformFactory::Instance()->initSDK();
    if (c.failingMethod) java->failOn(c.failingMethod, "activity gone");
    results.clear();
    ShowReward();
    // No frame is stepped before this check: the failure is reported from within the show call
    // itself, and the game must not be left paused.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].value);
    ExpectRunning();
    EXPECT_TRUE(engine::Log::contains("call java :", engine::LogLevel::Error));
  }
}

TEST_F(AdGate, SecondShowWhileOneWaitsKeepsTheGamePausedUntilItsOwnResult) {
  // With Manual the double stays silent until answer() is called, so both shows can be open at the
  // same time.
  java->rewardDefault.outcome = AdOutcome::Manual;
  ShowReward("first");
  ShowReward("second");
  // Starting the second show ends the waiting one as failed at once, without a frame. The pause
  // must outlast that result, because a show is still open.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].value);
  ExpectPausedAndMuted();
  java->answer(1, true);
  harness->step();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].value);
  ExpectRunning();
}

TEST_F(AdGate, RemovalFlagsDecideWhichAdsAreShown) {
  struct Case {
    const char* name;
    bool noAds;
    bool noAllAds;
    bool rewardShown;
    bool interShown;
    bool bannerShown;
  };
  // The first flag takes away interstitials and banners but leaves rewarded ads, which the player
  // chooses to watch; the second takes away those too.
  for (const Case& c : {Case{"no purchase", false, false, true, true, true},
                        Case{"forced ads removed", true, false, true, false, false},
                        Case{"all ads removed", true, true, false, false, false}}) {
    SCOPED_TRACE(c.name);
    player().noAds = c.noAds;
    player().noAllAds = c.noAllAds;
    java->clear();
    java->rewardDefault.outcome = AdOutcome::Success;
    java->interDefault.outcome = AdOutcome::Success;
    results.clear();
    ShowReward();
    harness->step();
    ShowInter();
    harness->step();
    IAAMgr::Instance()->ShowBanner();
    ASSERT_EQ(results.size(), 2u);
    // A removed ad counts as watched for the caller. With both flags set the platform gets no show
    // call, yet both results are true, so rewards are still paid.
    EXPECT_TRUE(results[0].value);
    EXPECT_TRUE(results[1].value);
    EXPECT_EQ(java->callsTo("showTreskRewardAd").size(), c.rewardShown ? 1u : 0u);
    EXPECT_EQ(java->callsTo("showTreskInterAd").size(), c.interShown ? 1u : 0u);
    EXPECT_EQ(java->callsTo("showTreskBannerAd").size(), c.bannerShown ? 1u : 0u);
    // A granted ad sends no event of its own.
    EXPECT_EQ(TextsOf("TAEventPropertie").size(), c.interShown ? 1u : 0u);
    ExpectRunning();
  }
}

TEST_F(AdGate, AvailabilityIsTrueWithEitherRemovalWithoutAskingThePlatform) {
  java->rewardLoaded = false;
  java->interLoaded = false;
  EXPECT_FALSE(IAAMgr::Instance()->IsRewardLoaded());
  EXPECT_FALSE(IAAMgr::Instance()->IsInterLoaded());
  // This flag alone leaves rewarded ads on show, and still both queries answer true without
  // looking at the platform.
  player().noAds = true;
  // Forgets the two queries made above, so that an empty call list proves the next two never
  // reached the platform.
  java->clear();
  EXPECT_TRUE(IAAMgr::Instance()->IsRewardLoaded());
  EXPECT_TRUE(IAAMgr::Instance()->IsInterLoaded());
  EXPECT_TRUE(java->calls().empty());
}

TEST_F(AdGate, WatchedInterstitialReportsThenCountsTowardTheDailyAttribution) {
  java->queueInter(AdOutcome::Success);
  // Writes into the same trace as the attribution, so one comparison shows the order of the two
  // and that time was already running.
  IAAMgr::Instance()->ShowInterVideo([this](bool r) {
    trace.push_back(std::string("callback ") + (r ? "true" : "false") +
                    (engine::Time::timeScale() == 1.f ? " running" : " paused"));
  });
  harness->step();
  EXPECT_EQ(TextsOf("TAEventPropertie"), std::vector<std::string>{kInterEvent});
  // The first day's first watched ad, stamped with the game's "now", before the caller hears of it.
  const std::string firstDay = std::to_string(static_cast<int>(AdjustContentType::FirstDayWatchAd));
  EXPECT_EQ(trace, (std::vector<std::string>{"attribution " + firstDay + " 1", "callback true running"}));
  EXPECT_EQ(player().adjust_dailyWatchAd, 1);
  EXPECT_EQ(player().lastAdsTime, quarnfell_test::kPlayerNow);
}

TEST_F(AdGate, SkippedInterstitialCountsNothing) {
  java->queueInter(AdOutcome::Failure);
  ShowInter();
  harness->step();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].value);
  EXPECT_TRUE(trace.empty());
  // The counter and the event follow the result, not the show: this interstitial was started but
  // not watched to a success.
  EXPECT_EQ(player().adjust_dailyWatchAd, 0);
  EXPECT_TRUE(TextsOf("TAEventPropertie").empty());
}

TEST_F(AdGate, OfflineWithALoadedAdReportsItAndStillShows) {
  harness->setReachability(engine::NetworkReachability::NotReachable);
  java->queueReward(AdOutcome::Success);
  ShowReward();
  // Checked before any frame is stepped: the event goes out when the show starts and does not wait
  // for its reply.
  EXPECT_EQ(TextsOf("TAEventPropertie"), std::vector<std::string>{kOfflineEvent});
  EXPECT_EQ(java->callsTo("showTreskRewardAd").size(), 1u);

  java->clear();
  // Lets the rewarded show take its reply and finish, so that the interstitial starts with nothing
  // else open.
  harness->step();
  java->interLoaded = false;
  ShowInter();
  // The offline event needs both conditions, no network and a loaded ad. Without a loaded ad it is
  // left out, but the show call is still made.
  EXPECT_TRUE(TextsOf("TAEventPropertie").empty());
  EXPECT_EQ(java->callsTo("showTreskInterAd").size(), 1u);
}

TEST_F(AdGate, SoundReturnsToThePlayersSettingNotToTheStateBeforeTheAd) {
  for (bool volumePlay : {true, false}) {
    player().isVolumePlay = volumePlay;
    // The volume before the ad is set to the opposite of the player's setting. With the setting
    // on, it starts at 0 and has to end at 1, so code that put the old value back would fail.
    engine::AudioListener::setVolume(volumePlay ? 0.f : 1.f);
    java->queueReward(AdOutcome::Success);
    ShowReward();
    harness->step();
    EXPECT_EQ(engine::AudioListener::volume(), volumePlay ? 1.f : 0.f);
  }
}

TEST_F(AdGate, PauseOpenedByTheRewardCallbackStays) {
  java->queueReward(AdOutcome::Success);
  // The time scale is restored before the callback runs, so a pause the callback opens survives.
  // Restoring it afterwards would overwrite this 0 with 1.
  IAAMgr::Instance()->ShowRewardedVideo("GameResultWindow", [](bool) { engine::Time::setTimeScale(0.f); });
  harness->step();
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(AdGate, ThrowingCallbackStillRestoresTheSound) {
  java->queueReward(AdOutcome::Success);
  // The sound comes back only after the callback, so an exception that escaped here would leave
  // the game mute. It has to end up in the log instead, with the restoring still done.
  IAAMgr::Instance()->ShowRewardedVideo("x", [](bool) { throw std::runtime_error("window gone"); });
  harness->step();
  ExpectRunning();
  EXPECT_TRUE(engine::Log::contains("window gone", engine::LogLevel::Exception));
}

TEST_F(AdGate, ClicksAndOpenAdGoStraightToThePlatform) {
  // Even with all ads removed these two calls are passed on; the removal flags do not hold them
  // back.
  player().noAllAds = true;
  IAAMgr::Instance()->TrackRewardButtonClick("StopFunc");
  IAAMgr::Instance()->CloseOpenAd();
  EXPECT_EQ(java->texts(), (std::vector<std::string>{"TrackRewardButtonClick(StopFunc)", "CloseOpenAd()"}));
}

}  // namespace

namespace {

class LoadingSigns : public quarnfell_test::PlatformFixture {
 protected:
  VideoLoadItem* MakeSign(const std::string& name) {
    // Adding the component is enough to list the sign with the manager; the tests do not register
    // it themselves for this.
    return engine::SceneObject::create(name)->addComponent<VideoLoadItem>();
  }
};

TEST_F(LoadingSigns, AllLiveSignsHearAvailabilityAndDestroyedOnesAreSkipped) {
  java->rewardLoaded = false;
  VideoLoadItem* kept = MakeSign("kept");
  VideoLoadItem* gone = MakeSign("gone");
  EXPECT_FALSE(kept->IsLoad());
  // The sign's object is active while no ad is available and switches itself off once one is.
  EXPECT_TRUE(kept->sceneObject().activeSelf());
  IAAMgr::Instance()->RegisterVideoLoadItem(kept);  // already listed: no second entry
  engine::Object::destroy(&gone->sceneObject());
  // The frame lets the destruction take effect, so the notification below meets a sign that is
  // really gone.
  harness->step();

  IAAMgr::Instance()->NotifyAll(true);
  EXPECT_TRUE(kept->IsLoad());
  EXPECT_FALSE(kept->sceneObject().activeSelf());

  IAAMgr::Instance()->NotifyAll(false);
  EXPECT_FALSE(kept->IsLoad());
  player().noAllAds = true;
  IAAMgr::Instance()->NotifyAll(false);
  // With all ads removed the sign counts as loaded even though it was just told false.
  EXPECT_TRUE(kept->IsLoad());
}

TEST_F(LoadingSigns, SignThatLeftHearsNothing) {
  // The sign has to start as not loaded, or its unchanged state at the end would prove nothing.
  java->rewardLoaded = false;
  VideoLoadItem* sign = MakeSign("sign");
  IAAMgr::Instance()->UnRegisterVideoLoadItem(sign);
  IAAMgr::Instance()->NotifyAll(true);
  EXPECT_FALSE(sign->IsLoad());
}

}  // namespace
