// Player preferences: values by type, what save() leaves on disk, and a file that does not parse.
#include "engine/save/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/EngineHarness.h"

namespace {

using engine::Prefs;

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
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file()) += ".tmp"));
}

TEST_F(PrefsTest, PausingSavesWhatWasSet) {
  Prefs::setInt("coins", 3);
  harness.suspend(1.f);
  EXPECT_EQ(readAll(file()), R"({"coins":3})");
}

TEST_F(PrefsTest, AFileThatDoesNotParseIsSetAsideNotLost) {
  {
    std::ofstream out(file(), std::ios::binary);
    out << "{not json";
  }
  EXPECT_FALSE(Prefs::hasKey("x"));
  Prefs::setInt("x", 1);
  ASSERT_TRUE(Prefs::save());
  EXPECT_EQ(readAll(std::filesystem::path(file()) += ".bad"), "{not json");
  EXPECT_EQ(readAll(file()), R"({"x":1})");
}

}  // namespace
