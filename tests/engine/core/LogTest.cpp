/*
 * Drives the static log and checks it through its recorded entries and through handlers. The log
 * is state shared by the whole process, so each test resets it at both ends and turns console
 * output off after the first reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ScopedHook.h"

namespace {

TEST(Log, RecordsEvenWhenDisabledAndMarksSuppressed) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  int seen = 0;
  auto handler = engine::Log::addHandler([&](const engine::LogEntry&) { ++seen; });
  engine::Log::info("one");
  engine::Log::setEnabled(false);
  // Disabling keeps the entry out of the handlers but not out of the record: "two" is stored with
  // its suppressed mark and seen stays at 1.
  engine::Log::error("two");
  auto r = engine::Log::recorded();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_FALSE(r[0].suppressed);
  EXPECT_TRUE(r[1].suppressed);
  EXPECT_EQ(seen, 1);
  engine::Log::resetForTests();
}

TEST(Log, AHandlerHearsMessagesWhileItsTokenLives) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  std::vector<std::string> heard;
  engine::ScopedHook kept;
  {
    engine::ScopedHook handler =
        engine::Log::addHandler([&](const engine::LogEntry& e) { heard.push_back(e.text); });
    engine::ScopedHook other =
        engine::Log::addHandler([&](const engine::LogEntry&) { heard.push_back("other"); });
    engine::Log::info("both");
    // Moving the token carries the registration out of the inner scope, while other ends there, so
    // the next message reaches one handler.
    kept = std::move(handler);
  }
  engine::Log::info("kept only");
  kept.reset();
  engine::Log::info("none");
  EXPECT_EQ(heard, (std::vector<std::string>{"both", "other", "kept only"}));
  engine::Log::resetForTests();
}

TEST(Log, ExceptionTextIncludesNestedCause) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  try {
    try {
      throw std::runtime_error("inner");
    } catch (...) {
      // This has to run inside the catch block, because it attaches the exception being handled at
      // that moment as the cause.
      std::throw_with_nested(std::runtime_error("outer"));
    }
  } catch (const std::exception& e) {
    engine::Log::exception(e, "ctx");
  }
  EXPECT_TRUE(engine::Log::contains("ctx: outer ---> inner", engine::LogLevel::Exception));
  engine::Log::resetForTests();
}

}  // namespace
