// The framework's message bus and the module base that hears server messages through it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ExtrasFixture.h"
#include "engine/core/Log.h"
#include "extras/GameEventMgr.h"
#include "extras/LoginModule.h"
#include "extras/ModuleBase.h"

namespace {

using PelkFramework::EventData;
using PelkFramework::EventType;
using PelkFramework::GameEvent;
using PelkFramework::GameEventMgr;

// A handler that answers by a fixed rule and records what it saw; it may act during a walk.
class ProbeHandler : public PelkFramework::IEventHandler {
 public:
  // The one answer serves both HandleMessage and IsHasHandler, so a probe either claims every
  // message or declines every one.
  explicit ProbeHandler(bool answer = false) : answer_(answer) {}
  bool HandleMessage(const GameEvent& evt) override {
    // The pointer form of any_cast gives null on a different payload type instead of throwing;
    // such a message is recorded as an empty string.
    const auto* data = std::any_cast<EventData>(&evt.Para);
    seen.push_back(data ? data->Cmd : std::string());
    // The command is recorded before the hook runs and before the throw, so a failing probe still
    // shows that it was reached.
    if (onHandle) onHandle();
    if (throws) throw std::runtime_error("probe failed");
    return answer_;
  }
  bool IsHasHandler(const GameEvent&) const override { return answer_; }

  std::vector<std::string> seen;
  std::function<void()> onHandle;
  bool throws = false;

 private:
  bool answer_;
};

const char* const kUnhandledUi = "消息未处理，类型：UIMsg";

class FrameworkBusTest : public extras_test::EngineTest {
 protected:
  // All tests go through this one instance, and the handlers they register are local objects. Each
  // must be unregistered before it leaves scope, or the bus would be left with a pointer to a dead
  // object.
  GameEventMgr& bus() { return *GameEventMgr::GetInstance(); }
  // Counts Error entries only, so a test can demand exactly one report, or none, whatever was
  // logged at other levels.
  int errorsContaining(const std::string& part) {
    int count = 0;
    for (const engine::LogEntry& e : engine::Log::recorded()) {
      if (e.level == engine::LogLevel::Error && e.text.find(part) != std::string::npos) ++count;
    }
    return count;
  }
};

TEST_F(FrameworkBusTest, ADuplicateRegistrationHearsEachMessageOnce) {
  ProbeHandler handler(true);
  bus().RegisterHandler(EventType::UIMsg, &handler);
  // The second registration names UIMsg again through the list form. It must add SystemMsg without
  // a second UIMsg entry, or the ping would be heard twice.
  bus().RegisterHandler(&handler, {EventType::UIMsg, EventType::SystemMsg});
  bus().DispatchEvent("ping", EventType::UIMsg);
  EXPECT_EQ(handler.seen, std::vector<std::string>{"ping"});
  EXPECT_EQ(bus().HandlersOf(EventType::UIMsg)->size(), 1u);
  bus().UnRegisterHandler(&handler);
}

TEST_F(FrameworkBusTest, UnhandledMessagesAreReportedForSystemAndUiOnly) {
  struct Case {
    EventType type;
    const char* expected;  // null: nothing logged
  };
  const Case cases[] = {
      {EventType::UIMsg, kUnhandledUi},
      {EventType::SystemMsg, "消息未处理，类型：SystemMsg"},
      {EventType::ServerMsg, nullptr},
  };
  ProbeHandler nobody(false);
  // The probe is asked for all three types and declines each time, so any difference in the log
  // comes from the type alone.
  bus().RegisterHandler(&nobody, {EventType::UIMsg, EventType::SystemMsg, EventType::ServerMsg});
  for (const Case& c : cases) {
    // Cleared for each row, because the report from an earlier type would otherwise still be
    // counted for ServerMsg.
    engine::Log::clearRecorded();
    bus().DispatchEvent("CloseUI", c.type);
    if (c.expected) {
      EXPECT_EQ(errorsContaining(c.expected), 1) << c.expected;
    } else {
      EXPECT_EQ(errorsContaining("消息未处理"), 0);
    }
  }
  bus().UnRegisterHandler(&nobody);
}

TEST_F(FrameworkBusTest, AMessageOfATypeWithoutHandlersIsDroppedSilently) {
  // No handler is registered here, so nobody is asked and nobody declines. The unhandled report
  // needs a handler that was asked, which sets this apart from the test above.
  bus().DispatchEvent("CloseUI", EventType::UIMsg);
  EXPECT_EQ(errorsContaining("消息未处理"), 0);
}

TEST_F(FrameworkBusTest, AFailingHandlerIsLoggedAndALaterOneStillConsumes) {
  ProbeHandler failing(false);
  failing.throws = true;
  ProbeHandler consumer(true);
  // The failing handler must come first, since only then does the consumer prove that the walk
  // goes on after an exception.
  bus().RegisterHandler(EventType::UIMsg, &failing);
  bus().RegisterHandler(EventType::UIMsg, &consumer);
  bus().DispatchEvent("OpenUIWithReturn", EventType::UIMsg);
  EXPECT_EQ(consumer.seen.size(), 1u);
  EXPECT_EQ(errorsContaining("probe failed"), 1);
  EXPECT_EQ(errorsContaining("消息未处理"), 0);
  bus().UnRegisterHandler(&failing);
  bus().UnRegisterHandler(&consumer);
}

TEST_F(FrameworkBusTest, ARemovalDuringTheWalkSkipsTheNextHandlerAndAnAdditionIsReached) {
  ProbeHandler first(true), second(true), third(true), late(true);
  first.onHandle = [&] {
    // The walk goes by position. With first, second, third and the walk at slot 0, this removal
    // leaves second, third, and the addition makes it second, third, late. The walk moves on to
    // slot 1, so third and late are called and second is missed.
    bus().UnRegisterHandler(&first);
    bus().RegisterHandler(EventType::SystemMsg, &late);
  };
  for (ProbeHandler* h : {&first, &second, &third}) bus().RegisterHandler(EventType::SystemMsg, h);
  bus().DispatchEvent("tick", EventType::SystemMsg);
  EXPECT_EQ(first.seen.size(), 1u);
  EXPECT_TRUE(second.seen.empty());  // shifted into the slot already walked
  // Every probe here answers true, yet later ones are still called: a true answer marks the
  // message as handled but does not end the walk.
  EXPECT_EQ(third.seen.size(), 1u);
  EXPECT_EQ(late.seen.size(), 1u);
  for (ProbeHandler* h : {&second, &third, &late}) bus().UnRegisterHandler(h);
}

TEST_F(FrameworkBusTest, ParametersAreAbsentWithoutAnArrayAndEmptyWithAnEmptyOne) {
  struct Recorder : PelkFramework::IEventHandler {
    std::vector<std::optional<std::vector<std::any>>> lists;
    bool HandleMessage(const GameEvent& evt) override {
      // Taking the payload by value throws if it is of another type, so a wrong payload would
      // leave fewer than three lists and fail the size check below.
      lists.push_back(std::any_cast<EventData>(evt.Para).ParaList);
      return true;
    }
    bool IsHasHandler(const GameEvent&) const override { return true; }
  } recorder;
  bus().RegisterHandler(EventType::ServerMsg, &recorder);
  bus().DispatchEvent("a", EventType::ServerMsg);
  bus().DispatchEvent("b", EventType::ServerMsg, {});
  bus().DispatchEvent("c", EventType::ServerMsg, {std::any(1), std::any(std::string("x"))});
  ASSERT_EQ(recorder.lists.size(), 3u);
  // A handler can tell no parameter array from an empty one, so code reading ParaList has to check
  // has_value before it uses the list.
  EXPECT_FALSE(recorder.lists[0].has_value());
  ASSERT_TRUE(recorder.lists[1].has_value());
  EXPECT_TRUE(recorder.lists[1]->empty());
  ASSERT_EQ(recorder.lists[2]->size(), 2u);
  EXPECT_EQ(std::any_cast<std::string>(recorder.lists[2]->at(1)), "x");
  bus().UnRegisterHandler(&recorder);
}

TEST_F(FrameworkBusTest, AModuleHearsItsCommandsOnlyBetweenInitAndExit) {
  PelkAbandoned::ModuleBase module(PelkAbandoned::ModuleType::Setting);
  int early = 0, heard = 0;
  module.RegisterEvent("login_ack", [&](const EventData&) { ++early; });  // no table yet: dropped
  module.Init();
  module.RegisterEvent("login_ack", [&](const EventData&) { ++heard; });
  // Adding 100 makes a wrong choice visible in the total: keeping the first handler gives 1,
  // replacing it gives 100 and calling both gives 101.
  module.RegisterEvent("login_ack", [&](const EventData&) { heard += 100; });  // repeated: first kept
  EXPECT_TRUE(engine::Log::contains("消息login_ack重复注册！", engine::LogLevel::Warning));

  bus().DispatchEvent("login_ack", EventType::ServerMsg);
  bus().DispatchEvent("login_ack", EventType::UIMsg);  // not a server message: not for modules
  EXPECT_EQ(early, 0);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(module.IsHasHandler(GameEvent{EventType::ServerMsg, EventData{"login_ack", std::nullopt}}));

  // Exit has to take the module off the bus. The log is cleared afterwards so that the last check
  // can demand complete silence, at every level, from the dispatch that follows.
  module.Exit();
  engine::Log::clearRecorded();
  bus().DispatchEvent("login_ack", EventType::ServerMsg);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(engine::Log::recorded().empty());
}

TEST_F(FrameworkBusTest, LoginWithoutAWindowManagerIsAnUnhandledUiMessage) {
  PelkAbandoned::Modules modules;
  ASSERT_EQ(modules.AllModules.size(), 1u);
  auto* login = dynamic_cast<PelkAbandoned::LoginModule*>(modules.AllModules[0].get());
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->IsInit);  // the list does not initialise its modules

  // Some handler has to be registered and decline, because with none at all the message would be
  // dropped without a report. The probe also records which command Login sends.
  ProbeHandler windows(false);
  bus().RegisterHandler(EventType::UIMsg, &windows);
  login->Login();
  EXPECT_EQ(windows.seen, std::vector<std::string>{"OpenUIWithReturn"});
  EXPECT_EQ(errorsContaining(kUnhandledUi), 1);
  bus().UnRegisterHandler(&windows);
}

}  // namespace
