// Player preferences: values by type, what save() leaves on disk, and a file that does not parse.
#include "engine/save/Prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"

namespace {

using engine::Prefs;

// Runs the static Prefs calls against prefs.json in the data folder of an EngineHarness. Values
// that are set stay in memory until save() or a pause writes the whole map as one JSON object. A
// file that cannot be preferences is moved to prefs.json.bad and the store starts empty. Tests
// that plant such a file do so after the harness is built and before their first Prefs call. They
// then compare exact bytes through readAll, which gives an empty string for a file that does not
// open.
std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PrefsTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return std::filesystem::path(harness.dataPath()) / "prefs.json"; }
  engine::testing::EngineHarness harness;
};

TEST_F(PrefsTest, ValuesReadBackByTheirTypeAndFallBackOtherwise) {
  Prefs::setString("name", "ada");
  Prefs::setInt("level", 7);
  Prefs::setFloat("volume", 0.25f);
  EXPECT_TRUE(Prefs::hasKey("name"));
  EXPECT_EQ(Prefs::getString("name"), "ada");
  EXPECT_EQ(Prefs::getInt("level"), 7);
  EXPECT_FLOAT_EQ(Prefs::getFloat("volume"), 0.25f);
  EXPECT_EQ(Prefs::getInt("name", -1), -1);  // a string is not an int
  EXPECT_EQ(Prefs::getString("missing", "none"), "none");
  Prefs::deleteKey("name");
  EXPECT_FALSE(Prefs::hasKey("name"));
  Prefs::deleteAll();
  EXPECT_FALSE(Prefs::hasKey("level"));
}

TEST_F(PrefsTest, SaveWritesTheWholeMapAndNothingIsWrittenBefore) {
  Prefs::setString("guide", "1");
  EXPECT_FALSE(std::filesystem::exists(file()));
  ASSERT_TRUE(Prefs::save());
  EXPECT_EQ(readAll(file()), R"({"guide":"1"})");
  // The += joins ".tmp" to the file name itself, where / would make it a name inside prefs.json.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file()) += ".tmp"));
}

TEST_F(PrefsTest, PausingSavesWhatWasSet) {
  Prefs::setInt("coins", 3);
  // No save() is called in this test, so the file read below can only come from the pause.
  harness.suspend(1.f);
  EXPECT_EQ(readAll(file()), R"({"coins":3})");
}

TEST_F(PrefsTest, AFileThatDoesNotParseIsSetAsideNotLost) {
  {
    // The inner scope closes the stream, so the bytes are on disk before Prefs looks at the file.
    std::ofstream out(file(), std::ios::binary);
    out << "{not json";
  }
  EXPECT_FALSE(Prefs::hasKey("x"));
  Prefs::setInt("x", 1);
  ASSERT_TRUE(Prefs::save());
  EXPECT_EQ(readAll(std::filesystem::path(file()) += ".bad"), "{not json");
  EXPECT_EQ(readAll(file()), R"({"x":1})");
}

// Whatever stands under the name is moved aside unread or after a bounded read, with one line, and the
// next save writes a good file.
TEST(PrefsFileTest, WhatCannotBePreferencesIsMovedAsideWithOneLine) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
  };
  // Reading to the end would wait on the pipe for a writer and never finish on /dev/zero, and a
  // parser that recursed once per bracket could run out of stack on the nested list. The last case
  // is valid JSON, but a list where an object is needed.
  const std::vector<Case> cases = {
      {"nested 70,000 deep",
       [](const fs::path& f) { std::ofstream(f) << std::string(70000, '[') << std::string(70000, ']'); }},
      {"a pipe nobody writes", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"100 MB",
       [](const fs::path& f) {
         std::ofstream(f) << "{}";
         // The stream above is a temporary, closed at the end of its statement, so the growth
         // comes after "{}" is written. The added bytes read as zeros.
         fs::resize_file(f, 100 * 1024 * 1024);
       }},
      {"a list", [](const fs::path& f) { std::ofstream(f) << "[1]"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::EngineHarness run;  // a new run reads the file afresh
    const fs::path prefs = fs::path(run.dataPath()) / "prefs.json";
    c.plant(prefs);
    // Drops what start-up logged, so that the count below covers only the lines caused by reading
    // the planted file.
    engine::Log::clearRecorded();
    EXPECT_FALSE(Prefs::hasKey("x"));
    int lines = 0;
    for (const auto& entry : engine::Log::recorded())
      lines += entry.text.find("prefs.json") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(engine::Log::contains("moved aside as prefs.json.bad", engine::LogLevel::Warning));
    // Looks at the moved entry itself, so the link case does not depend on what the link points
    // to.
    EXPECT_TRUE(fs::exists(fs::symlink_status(fs::path(run.dataPath()) / "prefs.json.bad")));
    Prefs::setInt("x", 1);
    ASSERT_TRUE(Prefs::save());
    EXPECT_EQ(readAll(prefs), R"({"x":1})");
  }
}

TEST_F(PrefsTest, SaveNeverWritesThroughALinkPlantedUnderItsTemporaryName) {
  const std::filesystem::path victim = std::filesystem::path(harness.dataPath()) / "victim";
  std::ofstream(victim) << "keep";
  // Takes the name that save() uses for its temporary file. Opening that name for plain writing
  // would put the JSON into the victim.
  std::filesystem::create_symlink(victim, std::filesystem::path(file()) += ".tmp");
  Prefs::setInt("x", 1);
  ASSERT_TRUE(Prefs::save());
  EXPECT_EQ(readAll(victim), "keep");
  EXPECT_EQ(readAll(file()), R"({"x":1})");
}

}  // namespace
