#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(Log, RecordsEvenWhenDisabledAndMarksSuppressed) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  int seen = 0;
  engine::Log::addHandler([&](const engine::LogEntry&) { ++seen; });
  engine::Log::info("one");
  engine::Log::setEnabled(false);
  engine::Log::error("two");
  auto r = engine::Log::recorded();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_FALSE(r[0].suppressed);
  EXPECT_TRUE(r[1].suppressed);
  EXPECT_EQ(seen, 1);
  engine::Log::resetForTests();
}

TEST(Log, ExceptionTextIncludesNestedCause) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  try {
    try {
      throw std::runtime_error("inner");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("outer"));
    }
  } catch (const std::exception& e) {
    engine::Log::exception(e, "ctx");
  }
  EXPECT_TRUE(engine::Log::contains("ctx: outer ---> inner", engine::LogLevel::Exception));
  engine::Log::resetForTests();
}

}  // namespace
