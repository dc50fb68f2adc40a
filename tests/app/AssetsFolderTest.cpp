#include "app/AssetsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// A program folder "bin" and a source tree "src", each with or without assets holding the tables.
class AssetsFolderTest : public ::testing::Test {
 protected:
  fs::path Program() const { return root.path() / "bin" / "quarnfell"; }
  fs::path Beside() const { return root.path() / "bin" / "assets"; }
  fs::path Source() const { return root.path() / "src" / "assets"; }
  static void WithTables(const fs::path& assets) { fs::create_directories(assets / "JsonData"); }

  testsupport::TempDir root;
};

TEST_F(AssetsFolderTest, TheFolderGivenWinsAsGiven) {
  WithTables(Beside());
  EXPECT_EQ(FindAssets("elsewhere/assets", Program(), Source()), fs::path("elsewhere/assets"));
}

TEST_F(AssetsFolderTest, BesideTheProgramComesBeforeTheSourceTree) {
  WithTables(Beside());
  WithTables(Source());
  EXPECT_EQ(FindAssets({}, Program(), Source()), Beside());
}

TEST_F(AssetsFolderTest, TheSourceTreeWhenNothingIsBesideTheProgram) {
  fs::create_directories(Beside());  // an assets folder without tables does not count
  WithTables(Source());
  EXPECT_EQ(FindAssets({}, Program(), Source()), Source());
}

TEST_F(AssetsFolderTest, NothingWhenNeitherHoldsTables) {
  EXPECT_EQ(FindAssets({}, Program(), Source()), fs::path());
  EXPECT_EQ(FindAssets({}, {}, {}), fs::path());
}

}  // namespace
