/*
 * Runs the log utility at each level gate and reads the result back from the engine log's recorded
 * entries. The fixture silences the console, resets both layers around each test and pins the time
 * text to 14:05, so the message prefix can be compared as text. The level gate is shared static
 * state, which a test may change because the next SetUp resets it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/LogUtility.h"
#include "engine/core/Log.h"

namespace {

using Foundation::LogUtility;
using Level = LogUtility::LogLevel;

class LogUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    LogUtility::ResetForTests();
    LogUtility::SetShortTimeSource([] { return std::string("14:05"); });
  }
  void TearDown() override {
    LogUtility::ResetForTests();
    engine::Log::resetForTests();
  }
  // Sends one message through each of the four level methods, lowest first, so the number recorded
  // shows where the gate cut: a Warning gate drops "i" and leaves 3.
  static void LogAll() {
    LogUtility::LogInfo("i");
    LogUtility::LogWarning("w");
    LogUtility::LogError("e");
    LogUtility::LogException(std::runtime_error("x"));
  }
  static size_t Written() { return engine::Log::recorded().size(); }
};

TEST_F(LogUtilityTest, LevelGateDecidesWhatIsWritten) {
  struct Case {
    Level level;
    size_t written;
  };
  for (auto c : {Case{Level::Info, 4}, Case{Level::Warning, 3}, Case{Level::Error, 2},
                 Case{Level::Exception, 1}, Case{Level::None, 0}}) {
    // Without this the entries of the previous gate would be added to this one's count.
    engine::Log::clearRecorded();
    LogUtility::logLevel = c.level;
    LogAll();
    EXPECT_EQ(Written(), c.written) << int(c.level);
  }
}

TEST_F(LogUtilityTest, MessageCarriesLevelCallerTimeAndColour) {
  LogUtility::LogError("没有5类型");
  auto r = engine::Log::recorded();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].level, engine::LogLevel::Error);
  const std::string& t = r[0].text;
  // rfind with position 0 is a starts-with test. The expected text stops before the line number,
  // so moving the call within the file does not break it.
  EXPECT_EQ(t.rfind("<color=red>[ERROR][LogUtilityTest.cpp:TestBody():at line ", 0), 0u) << t;
  EXPECT_NE(t.find("][Frame:14:05]</color><color=#008080ff>没有5类型</color>"), std::string::npos) << t;
}

TEST_F(LogUtilityTest, TheEngineLevelFollowsTheGameLevel) {
  LogUtility::LogInfo("i");
  LogUtility::LogWarning("w");
  LogUtility::LogError("e");
  LogUtility::LogException(std::runtime_error("x"));
  std::vector<engine::LogLevel> levels;
  for (const auto& entry : engine::Log::recorded()) levels.push_back(entry.level);
  EXPECT_EQ(levels, (std::vector<engine::LogLevel>{engine::LogLevel::Info, engine::LogLevel::Warning,
                                                   engine::LogLevel::Error, engine::LogLevel::Exception}));
}

TEST_F(LogUtilityTest, ColourFollowsLevel) {
  LogUtility::LogWarning("w");
  LogUtility::LogInfo("i");
  auto r = engine::Log::recorded();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text.rfind("<color=orange>[WARNING]", 0), 0u);
  EXPECT_EQ(r[1].text.rfind("<color=#909090>[INFO]", 0), 0u);
}

}  // namespace

namespace {

TEST_F(LogUtilityTest, LogFormatFillsItemsAtInfoAndReportsABadFormat) {
  LogUtility::LogFormat("lv {0} of {1}", 3, "boss");
  // Item 1 does not exist when a single argument is passed; the bad format must turn into one
  // error entry, not an exception.
  LogUtility::LogFormat("broken {1}", 3);
  auto r = engine::Log::recorded();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NE(r[0].text.find("[INFO][LogUtilityTest.cpp:"), std::string::npos) << r[0].text;
  EXPECT_NE(r[0].text.find("<color=#008080ff>lv 3 of boss</color>"), std::string::npos) << r[0].text;
  EXPECT_EQ(r[1].level, engine::LogLevel::Error);
  EXPECT_EQ(r[1].text.rfind("[LogUtility]---error->", 0), 0u) << r[1].text;
  engine::Log::clearRecorded();
  LogUtility::logLevel = Level::Warning;
  LogUtility::LogFormat("hidden {0}", 1);
  EXPECT_EQ(Written(), 0u);
}

}  // namespace
