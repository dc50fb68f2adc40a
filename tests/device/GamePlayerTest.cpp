/*
 * Tests the round trip of a platform call: the caller hands over a tag and two method names, and
 * the answer comes back later as a call by name on a scene object. The fixture gives the reply
 * object a probe and installs a double as the current player, so a test scripts an outcome, makes
 * the call, steps the engine and reads what the probe holds. Nothing reaches the probe until the
 * engine is stepped. The later tests install the desktop player instead, or use it directly, and
 * read back the events file it writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/DesktopGamePlayer.h"
#include "device/GamePlayer.h"
#include "device/GamePlayerDouble.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/testing/EngineHarness.h"

namespace {

// Stands where the game's platform wrapper stands and keeps what it is told.
class ReplyProbe : public engine::Behaviour {
 public:
  // Replies look their method up by text, so the names bound here must match the "ok" and "fail"
  // that Show passes.
  static void Bind(engine::Binder<ReplyProbe>& b) {
    b.method("ok", &ReplyProbe::Ok).method("fail", &ReplyProbe::Fail);
  }
  void Ok(const std::string& text) { received.push_back("ok " + text); }
  void Fail(const std::string& text) { received.push_back("fail " + text); }
  std::vector<std::string> received;
};

class GamePlayerReplies : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test, but a function-local static is initialized once per process, so
    // the type is registered once. The comma expression gives true whatever add returns.
    static const bool registered =
        (engine::ComponentRegistry::shared().add<ReplyProbe>("GamePlayerReplyProbe"), true);
    (void)registered;
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    harness = std::make_unique<engine::testing::EngineHarness>();
    // A reply finds its target by this name; without such an object it is dropped with a warning.
    engine::SceneObject* target = engine::SceneObject::create(std::string(device::kReplyObject));
    probe = target->addComponent<ReplyProbe>();
    // The fixture keeps its own pointer to the double, so a test can still script it after it is
    // installed.
    java = std::make_shared<device::GamePlayerDouble>();
    device::setGamePlayer(java);
  }
  void Show() { device::gamePlayer()->showTreskRewardAd("tag", "ok", "fail"); }

  std::unique_ptr<engine::testing::EngineHarness> harness;
  std::shared_ptr<device::GamePlayerDouble> java;
  // Not owned: the scene object holds the component, and the pointer dangles once that object is
  // destroyed.
  ReplyProbe* probe = nullptr;
};

TEST_F(GamePlayerReplies, ScriptedOutcomesReplyByNameOnTheNextFrame) {
  struct Case {
    device::AdOutcome outcome;
    std::vector<std::string> received;
    // Shows still waiting for an answer after the step. Never leaves 0 and Manual leaves 1, though
    // neither calls the probe.
    size_t pending;
  };
  const std::string text = R"({"tag":"tag"})";
  const Case cases[] = {
      {device::AdOutcome::Success, {"ok " + text}, 0},
      {device::AdOutcome::Failure, {"fail " + text}, 0},
      {device::AdOutcome::Twice, {"ok " + text, "ok " + text}, 0},
      {device::AdOutcome::Never, {}, 0},
      {device::AdOutcome::Manual, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    // The cases share one probe and one double, so what the last case left must go first.
    probe->received.clear();
    java->clear();
    java->queueReward(c.outcome);
    Show();
    EXPECT_TRUE(probe->received.empty());
    harness->step();
    EXPECT_EQ(probe->received, c.received);
    EXPECT_EQ(java->pending().size(), c.pending);
  }
}

// With no outcome queued a show stays pending until it is answered by index. The false picks the
// fail method, and even this answer is read only after a step.
TEST_F(GamePlayerReplies, PendingShowIsAnsweredByHand) {
  Show();
  ASSERT_EQ(java->pending().size(), 1u);
  EXPECT_EQ(java->pending()[0].okMethod, "ok");
  java->answer(0, false);
  harness->step();
  EXPECT_EQ(probe->received, std::vector<std::string>{R"(fail {"tag":"tag"})"});
  EXPECT_TRUE(java->pending().empty());
}

TEST_F(GamePlayerReplies, LateReplyWaitsForRealTime) {
  java->queueReward(device::AdOutcome::Success, 2.0);
  Show();
  // The reply is due after 2.0 seconds: 1.5 falls short, and 1.5 + 0.6 = 2.1 passes it with room
  // for frame rounding.
  harness->runFor(1.5f);
  EXPECT_TRUE(probe->received.empty());
  harness->runFor(0.6f);
  EXPECT_EQ(probe->received.size(), 1u);
}

TEST_F(GamePlayerReplies, ReplyWithoutItsObjectIsLoggedAndDropped) {
  // Destruction takes effect at the end of a frame, so a step must pass before the reply is sent
  // or the object could still be found.
  engine::Object::destroy(&probe->sceneObject());
  harness->step();
  device::GamePlayerDouble::deliver("ok", "{}");
  harness->step();
  EXPECT_TRUE(engine::Log::contains("platform reply ok dropped", engine::LogLevel::Warning));
}

TEST_F(GamePlayerReplies, DoubleRecordsCallsAndScriptedFailures) {
  java->abTest = false;
  // A scripted failure throws from the call, yet the call is still recorded, as the list below
  // shows.
  java->failOn("showTreskBannerAd", "no view");
  EXPECT_FALSE(java->TreskABTest());
  EXPECT_THROW(java->showTreskBannerAd(), std::runtime_error);
  java->TreskAnalyticsPurchaseSecondVerify("4.99", "USD", "tok", "id", 1, "order");
  EXPECT_EQ(java->texts(),
            (std::vector<std::string>{"TreskABTest()", "showTreskBannerAd()",
                                      "TreskAnalyticsPurchaseSecondVerify(4.99,USD,tok,id,1,order)"}));
  // Two separate ways to have no player: a double that is installed but reports itself absent, and
  // no player installed at all. Both give callers a null pointer.
  java->isPresent = false;
  EXPECT_EQ(device::gamePlayer(), nullptr);
  device::setGamePlayer(nullptr);
  EXPECT_EQ(device::gamePlayer(), nullptr);
}

TEST_F(GamePlayerReplies, DesktopShowsSucceedAfterAShortDelayAndReportsGoToAFile) {
  const std::string file = harness->dataPath() + "/events.jsonl";
  auto desktop =
      std::make_shared<device::DesktopGamePlayer>(device::DesktopGamePlayerOptions{0.5, true, file});
  device::setGamePlayer(desktop);
  EXPECT_TRUE(device::gamePlayer()->TreskABTest());
  device::gamePlayer()->showTreskInterAd("showInterAd", "ok", "fail");
  // One frame is far shorter than the 0.5 second delay; the further 0.5 seconds then carry the
  // total past it.
  harness->step();
  EXPECT_TRUE(probe->received.empty());
  harness->runFor(0.5f);
  EXPECT_EQ(probe->received, std::vector<std::string>{R"(ok {"tag":"showInterAd"})"});

  desktop->TAEventPropertie("level", R"({"join":"1"})");
  desktop->TreskAdjustEvent("tok_1", true);
  desktop->TreskAnalyticsPurchaseSecondVerify("4.99", "USD", "purchase-token", "noads", 0, "GPA.1");
  // The desktop player is still alive here, so each report must be in the file by the time its
  // call returns.
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["key"], "level");
  // The payload is kept as a string inside the event, not unpacked into a nested object.
  EXPECT_EQ(lines[0]["json"], R"({"join":"1"})");
  EXPECT_EQ(lines[1]["token"], "tok_1");
  EXPECT_EQ(lines[1]["isSetOrderId"], true);
  EXPECT_EQ(lines[2]["orderId"], "GPA.1");
  // The whole line is searched, so the purchase token may not turn up under any key.
  EXPECT_EQ(lines[2].dump().find("purchase-token"), std::string::npos);
}

// The events file in the data folder is appended as the save's files are written: a link planted under its
// name is replaced, never written through.
TEST_F(GamePlayerReplies, TheDesktopEventsFileIsNeverWrittenThroughALink) {
  const std::filesystem::path folder = harness->dataPath();
  const std::filesystem::path victim = folder / "victim";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // link is made.
  std::ofstream(victim) << "keep";
  std::filesystem::create_symlink(victim, folder / "platform_events.jsonl");
  device::DesktopGamePlayer desktop(device::DesktopGamePlayerOptions{});
  desktop.TreskAdjustEvent("tok_1", false);
  std::ifstream in(victim);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "keep");
  // symlink_status looks at the name itself. A plain status would follow a link to the victim,
  // also a regular file, and pass wrongly.
  EXPECT_TRUE(
      std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "platform_events.jsonl")));
  std::ifstream events(folder / "platform_events.jsonl");
  std::string line;
  std::getline(events, line);
  EXPECT_EQ(nlohmann::json::parse(line)["token"], "tok_1");
}

}  // namespace
