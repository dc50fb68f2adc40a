/*
 * Checks the text, level and filtering of two log front ends, DebugUtil and MyDebug, by reading
 * back what the engine log recorded, plus the version string of AppVersion. The fixture pins both
 * time sources, so whole lines can be compared. DebugUtil lines are read after a Flush, whereas
 * MyDebug entries are read straight after the call. The loggers keep static state, so the fixture
 * resets it after each of its tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppVersion.h"
#include "core/DebugUtil.h"
#include "core/LogUtility.h"
#include "core/MyDebug.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/testing/EngineHarness.h"

namespace {

using engine::LogLevel;
using Foundation::MyDebug;

// Returns copies in recording order, so a result stays valid after the log is cleared and an index
// matches the order of the calls. Entries of other channels are left out and cannot upset the
// counts.
std::vector<engine::LogEntry> entriesAt(LogLevel level) {
  std::vector<engine::LogEntry> found;
  for (const auto& e : engine::Log::recorded())
    if (e.level == level && e.channel == "game") found.push_back(e);
  return found;
}

class DebugLoggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    // Feeds the "14:05" that opens the MyDebug texts; the DebugUtil stamps come from the harness
    // clock set below.
    Foundation::LogUtility::SetShortTimeSource([] { return std::string("14:05"); });
    // The harness clock starts at 2024-01-01 00:00 UTC; give it a local offset and a later time.
    harness.setUtcNow(std::chrono::sys_days(std::chrono::year(2024) / 3 / 9) + std::chrono::hours(23) +
                      std::chrono::minutes(30) + std::chrono::milliseconds(7));
  }
  void TearDown() override {
    // Comes before the resets so that lines a test left pending are not carried into the next one.
    DebugUtil::Flush();
    engine::StaticReset::runAll();
    Foundation::LogUtility::ResetForTests();
  }
  engine::testing::EngineHarness harness;
};

TEST_F(DebugLoggingTest, DebugUtilLevelsCarryTheirPrefixTimeStampAndLog) {
  struct Case {
    // A function pointer carries no default arguments, so the loop has to pass the flag and the
    // source location itself.
    void (*log)(std::string_view, bool, std::source_location);
    LogLevel level;
    std::string prefix;
  };
  const Case cases[] = {
      {&DebugUtil::Debug, LogLevel::Info, "<color=blue>[DEBUG]</color>: "},
      {&DebugUtil::Info, LogLevel::Info, "<color=green>[INFO]</color>: "},
      {&DebugUtil::Warning, LogLevel::Warning, "<color=yellow>[WARNING]</color>: "},
      {&DebugUtil::Error, LogLevel::Error, "<color=red>[ERROR]</color>: "},
      {&DebugUtil::Critical, LogLevel::Error, "<color=red>[CRITICAL]</color>: "},
  };
  for (const Case& c : cases) {
    // Debug and Info share one level, as do Error and Critical, so without clearing, the second of
    // such a pair would find two entries.
    engine::Log::clearRecorded();
    c.log("page missing", false, std::source_location::current());
    DebugUtil::Flush();
    auto found = entriesAt(c.level);
    ASSERT_EQ(found.size(), 1u) << c.prefix;
    EXPECT_EQ(found[0].text, "[2024-03-09 23:30:00,007]" + c.prefix + "page missing\n");
  }
}

TEST_F(DebugLoggingTest, StackTextNamesTheCaller) {
  DebugUtil::Info("x");
  DebugUtil::Flush();
  auto found = entriesAt(LogLevel::Info);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].text.find("x\n[2]: "), std::string::npos) << found[0].text;
  EXPECT_NE(found[0].text.find(".TestBody\n"), std::string::npos) << found[0].text;
}

TEST_F(DebugLoggingTest, MaskSilencesLevelsOutsideIt) {
  DebugUtil::SetLogMask(E_LogLevel::ERROR);
  DebugUtil::Info("i", false);
  DebugUtil::Warning("w", false);
  DebugUtil::Error("e", false);
  // Dropped as well: EXCEPTION is a separate mask value from ERROR, although both are recorded at
  // LogLevel::Error.
  DebugUtil::Except(std::runtime_error("boom"), "while loading");
  DebugUtil::Flush();
  EXPECT_TRUE(entriesAt(LogLevel::Info).empty());
  EXPECT_TRUE(entriesAt(LogLevel::Warning).empty());
  ASSERT_EQ(entriesAt(LogLevel::Error).size(), 1u);

  DebugUtil::SetLogMask(E_LogLevel::EXCEPTION);
  DebugUtil::Except(std::runtime_error("boom"), "while loading");
  DebugUtil::Flush();
  auto errors = entriesAt(LogLevel::Error);
  // The log is not cleared between the two halves, so errors[0] is still "e" and errors[1] is the
  // exception.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1].text, "[2024-03-09 23:30:00,007]<color=red>[EXCEPTION]</color>: while loading\nboom\n");
}

TEST_F(DebugLoggingTest, DailyFileIsCreatedUnderTheDataFolderAndTakesFileWrites) {
  LogWriter& writer = DebugUtil::Writer();
  EXPECT_EQ(writer.LogFilePath(), harness.dataPath() + "/Log/Log_20240309.txt");
  ASSERT_TRUE(std::filesystem::exists(writer.LogFilePath()));
  EXPECT_EQ(std::filesystem::file_size(writer.LogFilePath()), 0u);  // nothing in the game writes to it
  for (int i = 0; i < 50; ++i) DebugUtil::Log("line " + std::to_string(i), E_LogLevel::INFO, false, true);
  DebugUtil::Flush();
  DebugUtil::Release();
  // Must not reach the file, which is why the count below stays at 50.
  DebugUtil::Log("after release", E_LogLevel::INFO, false, true);
  DebugUtil::Flush();
  std::FILE* f = std::fopen(writer.LogFilePath().c_str(), "r");
  ASSERT_NE(f, nullptr);
  int lines = 0;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, f)) {
    std::string line(buffer);
    // rfind with start 0 can match at the beginning alone, so this is a prefix test.
    EXPECT_EQ(line.rfind("[2024-03-09 23:30:00,007]line ", 0), 0u) << line;  // whole lines, never interleaved
    ++lines;
  }
  std::fclose(f);
  EXPECT_EQ(lines, 50);
}

TEST_F(DebugLoggingTest, MyDebugTexts) {
  MyDebug* ui = MyDebug::UI();
  // Without the Format call the braces are plain text, so "{0}" comes out unchanged.
  ui->Log("open {0}");
  ui->LogError("bad");
  ui->LogWarning("slow");
  ui->LogFormat("open {0} at {1}", "shop", 3);
  ui->LogErrorFormat("code {0}", 7);
  ui->LogWarningFormat("late {0}", 1.5f);
  auto info = entriesAt(LogLevel::Info);
  auto errors = entriesAt(LogLevel::Error);
  auto warnings = entriesAt(LogLevel::Warning);
  ASSERT_EQ(info.size(), 2u);
  ASSERT_EQ(errors.size(), 2u);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(info[0].text, "14:05 |INFO|<b><color=#008080ff> UI|      open {0}</color></b>");
  EXPECT_EQ(info[1].text, "14:05 |INFO<b><color=yellow>UI|   open shop at 3</color></b>");
  EXPECT_EQ(errors[0].text, "14:05 |ERROR|<color=red>UI|   bad</color>");
  EXPECT_EQ(errors[1].text, "14:05 |ERROR|<color=red>UI|    code 7</color>");
  EXPECT_EQ(warnings[0].text, "14:05 |WARNING|<color=yellow><b>UI|    slow</b></color>");
  EXPECT_EQ(warnings[1].text, "14:05 |WARNING|<b><color=yellow>UI|    late 1.5</color></b>");
}

TEST_F(DebugLoggingTest, MyDebugCreateReturnsTheRegisteredModule) {
  // A known name returns the existing module and ignores the new colour, so Sys keeps "#000000ff".
  EXPECT_EQ(MyDebug::Create("SYS", "#ffffffff"), MyDebug::Sys());
  EXPECT_EQ(MyDebug::Sys()->Color(), "#000000ff");
  MyDebug* game = MyDebug::Create("GAME", "#123456ff");
  EXPECT_EQ(MyDebug::Create("GAME", "red"), game);
  EXPECT_EQ(game->Module(), "GAME");
  // Silences the module even for errors.
  game->DebugOut = false;
  game->LogError("hidden");
  EXPECT_TRUE(entriesAt(LogLevel::Error).empty());
}

TEST(AppVersion, VersionTextJoinsTheFourNumbers) {
  PelkFramework::Foundation::AppVersion v;
  v.MainVersion = 1;
  v.StoreVersion = 2;
  v.HotUpdateVersion = 3;
  v.BuildVersion = 4;
  v.OnValueChanged();
  EXPECT_EQ(v.Version, "1.2.3.4");
}

}  // namespace
