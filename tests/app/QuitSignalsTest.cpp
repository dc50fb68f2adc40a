// Quit signals in the process itself: one request per run whatever arrives, and the ignored signals.
#include "app/QuitSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"

namespace {

class QuitSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    QuitSignals::Install();
    QuitSignals::ResetForTests();
  }
  void TearDown() override {
    QuitSignals::ResetForTests();
    engine::Log::resetForTests();
  }
};

TEST_F(QuitSignalsTest, EachQuitSignalBecomesAQuitRequestAtTheNextFrame) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    QuitSignals::ResetForTests();
    engine::testing::EngineHarness harness;
    const engine::ScopedHook connected = QuitSignals::Connect(harness.engine());
    harness.steps(1);
    ASSERT_FALSE(engine::Application::quitRequested());
    ASSERT_EQ(::raise(signal), 0);  // the process goes on
    EXPECT_EQ(QuitSignals::Received(), signal);
    harness.steps(1);
    EXPECT_TRUE(harness.engine().finished());
    EXPECT_TRUE(engine::Log::contains("received: quitting", engine::LogLevel::Info));
  }
}

TEST_F(QuitSignalsTest, RepeatsKeepTheFirstSignal) {
  ASSERT_EQ(::raise(SIGTERM), 0);
  ASSERT_EQ(::raise(SIGINT), 0);
  EXPECT_EQ(QuitSignals::Received(), SIGTERM);
}

TEST_F(QuitSignalsTest, AWriteToAClosedPipeFailsInsteadOfEndingTheProcess) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  errno = 0;
  EXPECT_EQ(::write(ends[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  ::close(ends[1]);
}

}  // namespace
