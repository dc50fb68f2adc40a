/*
 * Sends the game's platform calls through PlatformFactory and checks what comes out at the far
 * end: the text of each call recorded by the Java double, the log lines written on the way, and
 * the fallback answers when the platform object is absent. PlatformFixture starts the bridge and
 * then empties the double's record and the log, so a test sees only what it caused itself. Replies
 * travel the other way: GamePlayerDouble::deliver hands in a callback name with its text, and the
 * tests step the engine before they look at the effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "platform/AndroidPlatformWrapper.h"
#include "platform/EditorPlatform.h"
#include "platform/PlatformFixture.h"
#include "platform/VideoLoadItem.h"

namespace {

using quarnfell_test::PlatformFixture;

class PlatformBridge : public PlatformFixture {
 protected:
  PlatformFactory& Bridge() { return *PlatformFactory::Instance(); }
  // The fixture has already run initSDK with the default double, so it has to run again once
  // isPresent is false. The log is cleared last, so that nothing this second start writes can pass
  // for the result of the call under test.
  void WithoutPlatformObject() {
    java->isPresent = false;
    Bridge().initSDK();
    engine::Log::clearRecorded();
  }
};

TEST_F(PlatformBridge, AnalyticsEventIsOneCompactJsonObjectInInsertionOrder) {
  struct Case {
    PlatformFactory::Properties dic;
    std::string json;
  };
  const std::vector<Case> cases = {
      {{}, "{}"},
      {{{"ball", "general"}, {"level_id", "12"}}, R"({"ball":"general","level_id":"12"})"},
      {{{"z", "1"}, {"a", "2"}}, R"({"z":"1","a":"2"})"},
      {{{"name", "a\"b\\c\n"}}, R"({"name":"a\"b\\c\n"})"},
      {{{"名字", "玩家"}}, "{\"名字\":\"玩家\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // TextsOf returns the calls recorded since the last clear, so a call left from the previous
    // case would make the vector one too long.
    java->clear();
    engine::Log::clearRecorded();
    Bridge().TAEventPropertie("level", c.dic);
    EXPECT_EQ(TextsOf("TAEventPropertie"),
              std::vector<std::string>{"TAEventPropertie(level," + c.json + ")"});
    // Two separate lines are required: the space after AndroidPlatform keeps this text from
    // matching inside the AndroidPlatformWrapper line.
    EXPECT_TRUE(engine::Log::contains("AndroidPlatform EventPropertie:" + c.json, engine::LogLevel::Info));
    EXPECT_TRUE(
        engine::Log::contains("AndroidPlatformWrapper EventPropertie:" + c.json, engine::LogLevel::Info));
  }
}

TEST_F(PlatformBridge, CallsReachThePlatformWithTheirArguments) {
  Bridge().showRewardedVideo("shopboom");
  Bridge().showInterAd();
  Bridge().AdjustEvent("tok_1", true);
  Bridge().AnalyticsPurchaseSecondVerify("4.99", "USD", "secret", "noads", 0, "GPA.1");
  Bridge().AboutFirebase("pass_level_1", "", "");
  Bridge().showBanner();
  Bridge().hideBanner();
  Bridge().showComment();
  Bridge().PresentCMPForm();
  Bridge().GameQuit();
  // Comparing the whole list also fixes the order and rules out extra calls. Empty arguments show
  // as nothing between the commas, as in (pass_level_1,,).
  EXPECT_EQ(
      java->texts(),
      (std::vector<std::string>{
          "showTreskRewardAd(shopboom,PlatformCallback_FinishRewardAd,PlatformCallback_FailedRewardAd)",
          "showTreskInterAd(showInterAd,PlatformCallback_FinishInterAd,PlatformCallback_FailedInterAd)",
          "TreskAdjustEvent(tok_1,true)", "TreskAnalyticsPurchaseSecondVerify(4.99,USD,secret,noads,0,GPA.1)",
          "TreskAboutFirebase(pass_level_1,,)", "showTreskBannerAd()", "hideTreskBannerAd()", "showComment()",
          "PresentCMPForm()", "GameQuit()"}));
}

TEST_F(PlatformBridge, StartsTheSdkWithTheActivityAndAnEmptyText) {
  // The fixture's own start was cleared from the record, so this is a second start, and it must
  // reach the platform again.
  Bridge().initSDK();
  EXPECT_EQ(java->texts(), std::vector<std::string>{"initTreskSDK(currentActivity,)"});
}

TEST_F(PlatformBridge, QueriesAnswerThePlatformOrTheirFallbackWithoutIt) {
  java->rewardLoaded = true;
  java->interLoaded = true;
  // Set against the fallback, which is true, so that the two sources of the answer can be told
  // apart.
  java->abTest = false;
  java->privacyEnabled = true;
  EXPECT_TRUE(Bridge().isRewardLoaded());
  EXPECT_TRUE(Bridge().isInterLoaded());
  EXPECT_FALSE(Bridge().GameABTest());
  EXPECT_TRUE(Bridge().isPrivacySettingsButtonEnabled());

  // The double's flags keep their values, so the answers that change below come from the
  // fallbacks.
  WithoutPlatformObject();
  EXPECT_FALSE(Bridge().isRewardLoaded());
  EXPECT_FALSE(Bridge().isInterLoaded());
  EXPECT_TRUE(Bridge().GameABTest());  // the plain tables
  EXPECT_FALSE(Bridge().isPrivacySettingsButtonEnabled());
}

TEST_F(PlatformBridge, WithoutThePlatformObjectReportsAreSkippedAndOtherCallsLogged) {
  WithoutPlatformObject();
  Bridge().TAEventPropertie("level", PlatformFactory::Properties{{"join", "1"}});
  Bridge().AdjustEvent("tok", false);
  Bridge().AboutFirebase("c", "", "");
  Bridge().AnalyticsPurchaseSecondVerify("1", "USD", "t", "p", 0, "o");
  Bridge().CloseOpenAd();
  Bridge().PresentCMPForm();
  // The shorter text matches both spellings used in the table below, with and without a space
  // before the colon.
  EXPECT_FALSE(engine::Log::contains("call java", engine::LogLevel::Error));

  struct Case {
    const char* name;
    void (*call)(PlatformFactory&);
    const char* logged;
  };
  const Case cases[] = {
      {"banner", [](PlatformFactory& p) { p.showBanner(); }, "call java :"},
      {"hide banner", [](PlatformFactory& p) { p.hideBanner(); }, "call java :"},
      {"comment", [](PlatformFactory& p) { p.showComment(); }, "call java :"},
      {"quit", [](PlatformFactory& p) { p.GameQuit(); }, "call java :"},
      {"reward without callback", [](PlatformFactory& p) { p.showRewardedVideo("t"); }, "call java :"},
      {"click", [](PlatformFactory& p) { p.TrackRewardButtonClick("t"); }, "call java:no "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clearRecorded();
    c.call(Bridge());
    EXPECT_TRUE(engine::Log::contains(c.logged, engine::LogLevel::Error));
  }
  // The record has not been cleared since the fixture's start, so this covers the second initSDK
  // too.
  EXPECT_TRUE(java->calls().empty());
}

TEST_F(PlatformBridge, FailingPlatformCallIsLoggedAndTheGameGoesOn) {
  java->failOn("showTreskBannerAd", "no view");
  java->failOn("TreskABTest", "no group");
  Bridge().showBanner();
  EXPECT_TRUE(engine::Log::contains("call java :no view", engine::LogLevel::Error));
  // A query that fails gives the same true as one without the platform object.
  EXPECT_TRUE(Bridge().GameABTest());
}

TEST_F(PlatformBridge, LoadResultCountsOnlyTheExactTextTrue) {
  // Re-enabled signs ask the platform again; it has nothing loaded.
  java->rewardLoaded = false;
  engine::SceneObject* button = engine::SceneObject::create("VideoButton");
  auto* sign = button->addComponent<VideoLoadItem>();
  struct Case {
    const char* text;
    bool loaded;
  };
  // The order matters: "true" hides the button first, so "True" must also bring a hidden button
  // back, which shows that an inactive sign still gets the result.
  for (const Case& c : {Case{"true", true}, Case{"True", false}, Case{"false", false}, Case{"", false},
                        Case{"true ", false}}) {
    SCOPED_TRACE(c.text);
    device::GamePlayerDouble::deliver("OnLoadRewardResult", c.text);
    harness->step();
    EXPECT_EQ(sign->IsLoad(), c.loaded);
    EXPECT_EQ(button->activeSelf(), !c.loaded);
  }
}

TEST_F(PlatformBridge, ReplyWhileTheWrapperIsGoneIsDroppedAndTheWrapperIsRemade) {
  AndroidPlatformWrapper* first = AndroidPlatformWrapper::Instance();
  engine::Object::destroy(&first->sceneObject());
  // The destroy takes effect during the step; the reply then finds no wrapper, and `first` must
  // not be used any more.
  harness->step();
  device::GamePlayerDouble::deliver("PlatformCallback_FinishRewardAd", "{}");
  harness->step();
  EXPECT_TRUE(engine::Log::contains("dropped", engine::LogLevel::Warning));
  AndroidPlatformWrapper* again = AndroidPlatformWrapper::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(engine::SceneObject::find("AndroidPlatformWrapper"), &again->sceneObject());
  EXPECT_TRUE(again->sceneObject().persistent());
}

TEST_F(PlatformBridge, WrapperPlacedInTheSceneBecomesTheLiveOne) {
  AndroidPlatformWrapper* made = AndroidPlatformWrapper::Instance();
  engine::Object::destroy(&made->sceneObject());
  harness->step();
  // No call to Instance() may come between the destroy and this point, since it would make a
  // wrapper of its own and the placed one would not be the first.
  engine::SceneObject* placed = engine::SceneObject::create("AndroidPlatformWrapper");
  ASSERT_NE(placed->addComponent("AndroidPlatformWrapper"), nullptr);
  EXPECT_EQ(&AndroidPlatformWrapper::Instance()->sceneObject(), placed);
  EXPECT_TRUE(placed->persistent());
}

TEST_F(PlatformBridge, BaseAndDesktopVariantsAnswerWithoutAPlatform) {
  struct Base : PlatformFactory {};
  Base base;
  EXPECT_FALSE(base.GameABTest());
  EXPECT_FALSE(base.isRewardLoaded());
  EXPECT_FALSE(base.isPrivacySettingsButtonEnabled());

  EditorPlatform editor;
  EXPECT_TRUE(editor.GameABTest());
  EXPECT_TRUE(editor.isRewardLoaded());
  EXPECT_TRUE(editor.isInterLoaded());
  std::vector<bool> results;
  editor.showRewardedVideo("t", [&](bool r) { results.push_back(r); });
  editor.showInterAd([&](bool r) { results.push_back(r); });
  // A null callback is accepted and adds nothing, so two results remain. Both are in before any
  // step, as the desktop variant answers within the call.
  editor.showInterAd(nullptr);
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  editor.TAEventPropertie("shop", PlatformFactory::Properties{{"buy", "3"}});
  EXPECT_TRUE(engine::Log::contains(R"(EditorPlatform EventPropertie:{"buy":"3"})", engine::LogLevel::Info));
  editor.GameQuit();
  harness->step();
  EXPECT_TRUE(harness->quitRequested());
  EXPECT_TRUE(java->calls().empty());
}

}  // namespace
